"""A member's link opened in Debian's Chromium at a phone's width: three games picked, the form
saved, the locked game's controls checked. Exit status 77 when Chromium or its driver cannot
start here (the caller skips), 1 on a failed check, 0 when every check held.

usage: phone_picks.py URL WORK_DIR
"""
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

from phone_browser import check, finish, phone

url, work = sys.argv[1], sys.argv[2]

driver = phone(work)

try:
    driver.get(url)
    width = driver.execute_script("return window.innerWidth")
    check(width <= 390, "the window is %d pixels wide, not a phone's 390" % width)
    check(driver.execute_script("return document.documentElement.scrollWidth") <= width,
          "the page scrolls sideways at %d pixels" % width)
    # Three games picked: team, rating, side, rating.
    picks = {1: ("02", "3", "UN", "0"), 2: ("03", "1", "OV", "2"), 3: ("06", "4", "UN", "1")}
    for record, (team, star, side, side_star) in picks.items():
        for name, value in (("ats", team), ("atsstar", star), ("ou", side), ("oustar", side_star)):
            Select(driver.find_element(By.NAME, "%s.%d" % (name, record))).select_by_value(value)
    for name in ("ats", "atsstar", "ou", "oustar"):
        check(not driver.find_element(By.NAME, name + ".4").is_enabled(), "the locked game's %s is enabled" % name)
        check(driver.find_element(By.NAME, name + ".1").is_enabled(), "an open game's %s is disabled" % name)
    driver.save_screenshot(work + "/phone_before.png")
    driver.find_element(By.ID, "save").click()
    WebDriverWait(driver, 20).until(lambda d: d.find_elements(By.ID, "notice"))
    check(driver.find_element(By.ID, "notice").text == "saved", "the page does not say saved")
    for record, (team, star, side, side_star) in picks.items():
        shown = Select(driver.find_element(By.NAME, "ats.%d" % record)).first_selected_option.get_attribute("value")
        check(shown == team, "game %d shows %s after saving" % (record, shown))
    check(driver.execute_script("return document.documentElement.scrollWidth") <= width,
          "the saved page scrolls sideways")
    driver.save_screenshot(work + "/phone_saved.png")
finally:
    driver.quit()

finish()
