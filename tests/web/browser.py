# SPDX-License-Identifier: Apache-2.0
"""Headless Chromium for the browser tests, driven through chromedriver with Selenium (all three
from Debian), and the app's layout as the native driver reports it.

Environment (scripts/web.sh test sets it): QUORIN_WEB_URL, the site served by the account
service; QUORIN_NATIVE_APP, the native quorin-abc; QUORIN_WEB_ARTIFACTS, where screenshots go.
"""
import json
import os
import shutil
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

URL = os.environ.get("QUORIN_WEB_URL", "http://127.0.0.1:8080")
SITE = os.environ.get("QUORIN_WEB_SITE", "build-web/site")
SERVICE = os.environ.get("QUORIN_SERVICE", "build-asan/devservice/quorin-account-service")
ARTIFACTS = os.environ.get("QUORIN_WEB_ARTIFACTS", "build/artifacts/web")
NATIVE_APP = os.environ.get("QUORIN_NATIVE_APP", "build-asan/quorin-abc")
WIDTH, HEIGHT = 1280, 720

# Nothing but the page: no updates, sync, translation or other background traffic.
QUIET_FLAGS = [
    "--headless=new",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-default-apps",
    "--disable-extensions",
    "--disable-domain-reliability",
    "--disable-client-side-phishing-detection",
    "--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication",
    "--metrics-recording-only",
    "--no-first-run",
    "--no-default-browser-check",
    "--no-pings",
    "--disable-dev-shm-usage",
]


class Browser:
    """One Chromium with its own profile; the profile outlives restart() (a new tab session)."""

    def __init__(self, url=None, flags=()):
        self.url = url or URL
        self.flags = list(flags)  # Chromium's own, beside the quiet ones
        self.profile = tempfile.mkdtemp(prefix="quorin-chromium-")
        self.driver = None
        self.start()

    def start(self):
        options = webdriver.ChromeOptions()
        for flag in QUIET_FLAGS + self.flags:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options.add_argument("--user-data-dir=" + self.profile)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(60)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})

    def restart(self):
        self.driver.quit()
        self.start()

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, path="/"):
        self.driver.get(self.url + path)

    def scene(self):
        return self.driver.execute_script("return window.quorin ? window.quorin.scene() : ''")

    def wait_for_scene(self, name, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            if self.scene() == name:
                return True
            time.sleep(0.1)
        return False

    def drive(self, line):
        """One driver line's answer on a page opened as /?drive."""
        answer = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.quorin.drive(arguments[0]).then(done, e => done('error: ' + e));", line)
        return json.loads(answer)

    def tap(self, x, y):
        """A finger's touch at page pixel (x, y), as W3C touch pointer actions."""
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pause(0.05).pointer_up()
        actions.perform()

    def drag(self, start, end, steps=10):
        """A finger pressed at start, moved in steps to end and lifted (page pixels)."""
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        p = actions.pointer_action.move_to_location(int(start[0]), int(start[1])).pointer_down()
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            p = p.pause(0.03).move_to_location(int(x), int(y))
        p.pause(0.1).pointer_up()
        actions.perform()

    def pixels(self, rect):
        """The page's pixels in rect [x, y, w, h], from a screenshot, as bytes."""
        from io import BytesIO
        from PIL import Image
        x, y, w, h = (int(v) for v in rect)
        shot = Image.open(BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        return shot.crop((x, y, x + w, y + h)).tobytes()

    def console(self, level="SEVERE"):
        return [e for e in self.driver.get_log("browser") if e["level"] == level]

    def screenshot(self, name):
        path = os.path.join(ARTIFACTS, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.driver.save_screenshot(path)
        return path


def native_layout(scene, names, before=(), width=WIDTH, height=HEIGHT):
    """Where the native app draws the objects of a scene at this window size, after the driver
    lines `before`: {name: [x, y, w, h]}. The page lays out the same scenes with the same code,
    so these are the page's pixels too."""
    lines = ["screen %d %d" % (width, height), "scene " + scene, "frame 5"] + list(before)
    first = len(lines)
    lines += ["get " + n for n in names] + ["quit"]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([NATIVE_APP, "--drive", "--data-dir", data], input="\n".join(lines) + "\n",
                             capture_output=True, text=True, env=env, timeout=120, check=True).stdout
    answers = [json.loads(line) for line in out.splitlines()]
    return {n: answers[first + i]["screen_rect"] for i, n in enumerate(names)}


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


class OwnService:
    """An account service of its own serving the site, for a test that stops it."""

    def __init__(self, account, password, more=(), scheme="http"):
        self.process = subprocess.Popen(
            [SERVICE, "--port", "0", "--site", SITE, "--cross-origin-isolated", "--account", account + ":" + password]
            + list(more), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline().strip()
        if not line.startswith("listening on "):
            self.stop()
            raise RuntimeError("the account service did not start: " + line)
        self.url = scheme + "://" + line[len("listening on "):]
        self.port = int(line.rsplit(":", 1)[1])

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process.stdout.close()


def log_in_by_touch(b, account, password):
    """From the login screen, with a finger and the keyboard, as a parent would."""
    at = native_layout("login", ["Account", "Password", "LoginButton"])
    b.tap(*centre(at["Account"]))
    ActionChains(b.driver).send_keys(account).perform()
    b.tap(*centre(at["Password"]))
    ActionChains(b.driver).send_keys(password).perform()
    b.tap(*centre(at["LoginButton"]))
