"""A member's link opened in Debian's Chromium at a phone's width, the pool formats picked and
each format's form saved with its own button: straight and confidence picks of every game, a
survivor team, a tiebreak guess. After each save the page says so in that format's part, shows
the picks as saved and still does not scroll sideways. Exit status 77 when Chromium or its
driver cannot start here (the caller skips), 1 on a failed check, 0 when every check held.

usage: phone_formats.py URL WORK_DIR PICKS_JSON
PICKS_JSON: {"games": ["0102", ...], "straight": ["01", ...], "confidence": [["02", 4], ...],
             "survivor": "05", "used": ["03"], "tiebreak": 44}
"""
import json
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

from phone_browser import check, finish, phone

url, work, picks = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])

driver = phone(work)

def no_sideways_scroll(when):
    width = driver.execute_script("return window.innerWidth")
    check(width <= 390, "the window is %d pixels wide, not a phone's 390" % width)
    scroll = driver.execute_script("return document.documentElement.scrollWidth")
    check(scroll <= width, "the page %s scrolls sideways: %d pixels in %d" % (when, scroll, width))

def rows_in_columns(form):
    # Each game's controls of a format's form stand on one line, and line up down the form.
    lefts = set()
    for row in driver.find_elements(By.CSS_SELECTOR, "#%s .pick" % form):
        selects = row.find_elements(By.TAG_NAME, "select")
        tops = {s.location["y"] for s in selects}
        check(len(tops) == 1, "a game's controls of %s fall on %d lines: %s" % (form, len(tops), row.text))
        lefts.add(tuple(s.location["x"] for s in selects))
    check(len(lefts) == 1, "the controls of %s do not line up: %s" % (form, sorted(lefts)))

def select(name, value):
    Select(driver.find_element(By.NAME, name)).select_by_value(value)

def selected(name):
    return Select(driver.find_element(By.NAME, name)).first_selected_option.get_attribute("value")

def save(format_name):
    driver.find_element(By.ID, "save-" + format_name).click()
    WebDriverWait(driver, 20).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#%s #notice" % format_name))
    notice = driver.find_element(By.CSS_SELECTOR, "#%s #notice" % format_name).text
    check(notice == "saved", "saving %s says %r" % (format_name, notice))
    no_sideways_scroll("after saving " + format_name)

try:
    driver.get(url)
    no_sideways_scroll("as loaded")
    rows_in_columns("straight")
    rows_in_columns("confidence")
    games = picks["games"]

    for game, team in zip(games, picks["straight"]):
        select("straight." + game, team)
    save("straight")
    for game, team in zip(games, picks["straight"]):
        check(selected("straight." + game) == team, "straight %s shows %s after saving" % (game, selected("straight." + game)))

    for game, (team, points) in zip(games, picks["confidence"]):
        select("confidence." + game, team)
        select("points." + game, str(points))
    save("confidence")
    for game, (team, points) in zip(games, picks["confidence"]):
        shown = (selected("confidence." + game), selected("points." + game))
        check(shown == (team, str(points)), "confidence %s shows %s after saving" % (game, shown))

    offered = [o.get_attribute("value") for o in Select(driver.find_element(By.NAME, "survivor")).options]
    for team in picks["used"]:
        check(team not in offered, "survivor offers team %s, used before" % team)
    select("survivor", picks["survivor"])
    save("survivor")
    check(selected("survivor") == picks["survivor"], "survivor shows %s after saving" % selected("survivor"))

    guess = driver.find_element(By.NAME, "tiebreak")
    guess.clear()
    guess.send_keys(str(picks["tiebreak"]))
    save("tiebreak")
    shown = driver.find_element(By.NAME, "tiebreak").get_attribute("value")
    check(shown == str(picks["tiebreak"]), "the tiebreak shows %s after saving" % shown)

    driver.set_window_size(390, 3000)
    driver.save_screenshot(work + "/phone_formats.png")
finally:
    driver.quit()

finish()
