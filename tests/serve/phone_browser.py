"""Debian's Chromium through chromedriver at a phone's width, for the server's phone tests, and
the checks they gather: phone() starts it (exit status 77 when it cannot start here, which the
caller's test takes as a skip); check() notes a failed check; finish() prints them and exits 1
when any failed, else 0.
"""
import sys
import tempfile

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

failed = []


def phone(work):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=390,844",
                 "--no-first-run", "--disable-background-networking", "--disable-sync",
                 "--user-data-dir=" + tempfile.mkdtemp(dir=work)):
        options.add_argument(flag)
    try:
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    except WebDriverException as failure:
        print("Chromium cannot start here: " + failure.msg.splitlines()[0])
        sys.exit(77)
    driver.set_window_size(390, 844)
    return driver


def check(condition, what):
    if not condition:
        failed.append(what)


def finish():
    for what in failed:
        print(what)
    sys.exit(1 if failed else 0)
