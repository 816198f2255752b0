# SPDX-License-Identifier: Apache-2.0
"""The app in a real browser: headless Chromium on the site the account service serves.
Run by `bash scripts/web.sh test` (which builds the site and starts the service)."""
import base64
import hashlib
import os
import shutil
import subprocess
import json
import tempfile
import time
import unittest

from browser import NATIVE_APP, Browser, OwnService, centre, log_in_by_touch, native_layout

ACCOUNT = os.environ.get("QUORIN_DEMO_ACCOUNT", "demo")


def difference(a, b):
    """The share of bytes of two equal-sized pictures that differ by more than a little."""
    return sum(1 for p, q in zip(a, b) if abs(p - q) > 40) / max(1, len(a))
PASSWORD = os.environ.get("QUORIN_DEMO_PASSWORD", "abc123")


class FirstVisit(unittest.TestCase):
    """A fresh profile: the page starts, the login by touch reaches the menu, and the login is
    remembered on the next visit."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def test_1_page_starts_without_console_errors(self):
        b = self.browser
        b.open("/")
        self.assertTrue(b.wait_for_scene("login"), "the page did not reach the login: " + repr(b.scene()))
        time.sleep(1)  # a few frames drawn, the start-up's requests answered
        b.screenshot("login")
        self.assertEqual([e["message"] for e in b.console("SEVERE")], [])

    def test_2_login_by_touch_reaches_the_menu(self):
        b = self.browser
        if b.scene() != "login":
            b.open("/")
            self.assertTrue(b.wait_for_scene("login"))
        log_in_by_touch(b, ACCOUNT, PASSWORD)
        self.assertTrue(b.wait_for_scene("menu", 15), "no menu after the login: " + repr(b.scene()))
        time.sleep(0.5)
        b.screenshot("menu")

    def test_3_the_login_is_remembered_after_closing_the_browser(self):
        b = self.browser
        if b.scene() != "menu":
            self.skipTest("needs the login of the test before")
        time.sleep(2)  # the data folder reaches IndexedDB within a second or two
        b.restart()
        b.open("/")
        self.assertTrue(b.wait_for_scene("menu", 30), "not on the menu after a new visit: " + repr(b.scene()))


def answer_one_question(b):
    """Taps O in the O/X exercise on the native driver's deal, and waits until the answer is
    written and the data folder is in IndexedDB."""
    b.open("/?scene=Initailization3&seed=1")
    if not b.wait_for_scene("Initailization3"):
        raise AssertionError("the O/X exercise did not open")
    time.sleep(0.5)
    b.tap(*centre(native_layout("Initailization3", ["O1"])["O1"]))
    time.sleep(3)


class AnswerByTouch(unittest.TestCase):
    """An exercise answered with a finger is recorded, and the record survives a reload."""

    def test_an_answer_survives_a_reload(self):
        b = Browser()
        try:
            answer_one_question(b)
            b.screenshot("answered")
            b.open("/?drive")
            progress = b.drive("progress")
            self.assertTrue(progress["ok"], progress)
            self.assertGreaterEqual(progress["value"]["answers"], 1)
            self.assertIn("Initailization3", progress["value"]["exercises"])
        finally:
            b.close()


# Listens to what SDL's audio node sends to the speakers: window.loudest holds the largest sample
# heard since.
LISTEN_TO_THE_OUTPUT = """
const sdl = Module.SDL2, node = sdl.audio.scriptProcessorNode;
const analyser = sdl.audioContext.createAnalyser();
node.connect(analyser);
window.loudest = 0;
const samples = new Float32Array(analyser.fftSize);
setInterval(() => {
  analyser.getFloatTimeDomainData(samples);
  for (const v of samples) window.loudest = Math.max(window.loudest, Math.abs(v));
}, 20);
"""
AUDIO_STATE = "return [Module.SDL2.audioContext.state, window.loudest]"


class SoundAfterTheFirstTouch(unittest.TestCase):
    """The browser keeps a page silent until the user's first gesture: the exercise's spoken
    instruction is heard once a finger has touched the page (SDL's own resume on touchstart comes
    before the gesture counts)."""

    def test_the_instruction_is_heard_after_one_touch(self):
        b = Browser()
        try:
            b.open("/?scene=Initailization3&seed=1")
            self.assertTrue(b.wait_for_scene("Initailization3"))
            b.driver.execute_script(LISTEN_TO_THE_OUTPUT)
            time.sleep(1)  # the instruction starts with the scene
            self.assertEqual(b.driver.execute_script(AUDIO_STATE), ["suspended", 0],
                             "sound before any gesture: this browser would prove nothing")
            b.tap(8, 700)  # a corner with nothing on it: any first touch unlocks the sound
            end = time.time() + 10
            while time.time() < end and b.driver.execute_script(AUDIO_STATE)[1] < 0.05:
                time.sleep(0.1)
            state, loudest = b.driver.execute_script(AUDIO_STATE)
            self.assertEqual(state, "running")
            self.assertGreater(loudest, 0.05, "silence after the touch")
        finally:
            b.close()


DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


class Downloads(unittest.TestCase):
    """What the app hands out in the browser (a screenshot, the progress) arrives as a download."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="quorin-downloads-")
        self.browser = Browser()
        self.browser.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                            {"behavior": "allow", "downloadPath": self.folder})

    def tearDown(self):
        self.browser.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def downloaded(self, timeout=30):
        """The files downloaded whole, waited for until there is one."""
        end = time.time() + timeout
        while time.time() < end:
            files = sorted(f for f in os.listdir(self.folder) if not f.endswith(".crdownload"))
            if files:
                return files
            time.sleep(0.2)
        return []

    def test_the_screenshot_is_saved_as_a_download(self):
        b = self.browser
        b.open("/?scene=screenshot")
        self.assertTrue(b.wait_for_scene("screenshot"))
        time.sleep(0.5)
        names = ["TakeScreenshot"] + ["Digit%d" % d for d in range(10)]
        at = native_layout("screenshot", names, before=["tap TakeScreenshot", "frame 10"])
        b.tap(*centre(at["TakeScreenshot"]))
        time.sleep(1)
        # The question the screen shows, from the app's log in the console: "Tap one, then four, then zero".
        asked = [e["message"] for e in b.driver.get_log("browser") if "grown-ups' gate asks: " in e["message"]]
        self.assertEqual(len(asked), 1, asked)
        words = asked[0].split("asks: ")[1].replace(",", " ").replace('"', " ").split()
        digits = [DIGITS.index(w) for w in words if w in DIGITS]
        self.assertEqual(len(digits), 3, asked[0])
        for d in digits:
            b.tap(*centre(at["Digit%d" % d]))
            time.sleep(0.3)
        files = self.downloaded()
        self.assertEqual(len(files), 1, files)
        from PIL import Image
        with Image.open(os.path.join(self.folder, files[0])) as shot:
            self.assertEqual(shot.size, (1280, 720))
            colours = shot.convert("RGB").getcolors(1 << 20)
            self.assertGreater(len(colours or []), 100, "a blank picture")

    def test_the_progress_export_is_saved_as_a_download(self):
        b = self.browser
        answer_one_question(b)
        b.open("/?scene=progress")
        self.assertTrue(b.wait_for_scene("progress"))
        time.sleep(0.5)
        b.tap(*centre(native_layout("progress", ["Export"])["Export"]))
        files = self.downloaded()
        self.assertEqual(files, ["progress.csv"])
        with open(os.path.join(self.folder, files[0]), encoding="utf-8") as f:
            self.assertIn("Initailization3", f.read())


class DragByTouch(unittest.TestCase):
    """A tile dragged with a finger lands in the slot it was dropped on."""

    def test_a_tile_dragged_into_a_slot_stays_there(self):
        b = Browser()
        try:
            b.open("/?scene=DropGame&seed=1")
            self.assertTrue(b.wait_for_scene("DropGame"))
            time.sleep(1)
            at = native_layout("DropGame", ["Tile5", "Blue5"])
            before = b.pixels(at["Blue5"])
            b.drag(centre(at["Tile5"]), centre(at["Blue5"]))
            time.sleep(1)
            b.screenshot("dragged")
            self.assertGreater(difference(before, b.pixels(at["Blue5"])), 0.1, "the slot looks the same after the drop")
        finally:
            b.close()


class KeyboardByTouch(unittest.TestCase):
    """A blank touched opens the on-screen keyboard, and a key touched types into the blank."""

    def test_a_key_touched_types_into_the_blank(self):
        b = Browser()
        try:
            # The native driver's deal (seed 1), in which Top3 is a blank: on another deal it may be
            # a given letter, which opens no keyboard.
            b.open("/?scene=Initialization2&seed=1")
            self.assertTrue(b.wait_for_scene("Initialization2"))
            time.sleep(1)
            blank = native_layout("Initialization2", ["Top3"])["Top3"]
            # The keyboard moves the board up so that the blank stays in sight.
            at = native_layout("Initialization2", ["Top3", "Key_C"], before=["tap Top3", "frame 30"])
            b.tap(*centre(blank))
            time.sleep(1)
            b.screenshot("keyboard")
            before = b.pixels(at["Top3"])
            b.tap(*centre(at["Key_C"]))
            time.sleep(1)
            b.screenshot("keyboard-typed")
            self.assertGreater(difference(before, b.pixels(at["Top3"])), 0.02, "nothing typed into the blank")
        finally:
            b.close()


# How far the service worker got, polled until it keeps the site's files or `arguments[0]` seconds
# pass: not through navigator.serviceWorker.ready, which never settles when the browser drops a
# worker whose install failed.
SERVICE_WORKER_STATE = """
const [seconds, done] = arguments;
(async () => {
  let state = {};
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await new Promise(r => setTimeout(r, 100))) {
    const reg = await navigator.serviceWorker.getRegistration();
    const worker = reg && (reg.active || reg.waiting || reg.installing);
    const files = (await caches.has('quorin-abc-v1')) ? (await (await caches.open('quorin-abc-v1')).keys()).length : 0;
    state = {registered: !!reg, worker: worker ? worker.state : null, files: files};
    if (files >= 11 && state.worker === 'activated') break;
  }
  done(state);
})().catch(e => done({error: String(e), files: 0}));
"""


class Offline(unittest.TestCase):
    """After one visit the page opens with the service gone, on the remembered login."""

    def test_opens_without_the_service_after_one_visit(self):
        service = OwnService(ACCOUNT, PASSWORD)
        b = Browser(service.url)
        try:
            b.open("/")
            self.assertTrue(b.wait_for_scene("login"))
            log_in_by_touch(b, ACCOUNT, PASSWORD)
            self.assertTrue(b.wait_for_scene("menu", 15))
            # The service worker keeps every file of the site (on a loaded machine its first fill
            # can take a while), and the login reaches IndexedDB.
            kept = b.driver.execute_async_script(SERVICE_WORKER_STATE, 45)
            self.assertGreaterEqual(kept["files"], 11, "the service worker did not keep the site: %r" % kept)
            time.sleep(2)
            service.stop()
            b.open("/")
            self.assertTrue(b.wait_for_scene("menu", 30), "offline, the page showed " + repr(b.scene()))
            b.screenshot("offline-menu")
        finally:
            b.close()
            service.stop()


def make_certificate(folder, host):
    """A throwaway key and self-signed certificate for host, and the SHA-256 of its public key
    (base64), by which Chromium is told to trust it."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=" + host,
                    "-addext", "subjectAltName=DNS:" + host], check=True, capture_output=True)
    public = subprocess.run(["openssl", "x509", "-in", cert, "-pubkey", "-noout"], check=True, capture_output=True).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=public, check=True,
                         capture_output=True).stdout
    return cert, key, base64.b64encode(hashlib.sha256(der).digest()).decode()


class OverTheLocalNetwork(unittest.TestCase):
    """A tablet opens the classroom machine's service by its name over HTTPS: the page is a secure
    context (its offline copy works), isolated for threads, and logs in over TLS. The name is
    mapped to loopback inside the browser, so nothing leaves this machine, but the browser treats
    it as a remote host: over plain HTTP it would be no secure context."""

    def test_the_app_runs_and_logs_in_over_https(self):
        host = "classroom.test"
        folder = tempfile.mkdtemp(prefix="quorin-tls-")
        try:
            cert, key, spki = make_certificate(folder, host)
            service = OwnService(ACCOUNT, PASSWORD, ["--listen", "0.0.0.0", "--tls-cert", cert, "--tls-key", key])
            b = Browser("https://%s:%d" % (host, service.port),
                        ["--host-resolver-rules=MAP %s 127.0.0.1" % host, "--ignore-certificate-errors-spki-list=" + spki])
            try:
                b.open("/")
                self.assertTrue(b.wait_for_scene("login"), "no login over HTTPS: " + repr(b.scene()))
                self.assertEqual(b.driver.execute_script("return [isSecureContext, crossOriginIsolated]"), [True, True])
                kept = b.driver.execute_async_script(SERVICE_WORKER_STATE, 45)
                self.assertGreaterEqual(kept["files"], 11, "the service worker did not keep the site: %r" % kept)
                log_in_by_touch(b, ACCOUNT, PASSWORD)
                self.assertTrue(b.wait_for_scene("menu", 15), "no menu after the login: " + repr(b.scene()))
            finally:
                b.close()
                service.stop()
        finally:
            shutil.rmtree(folder, ignore_errors=True)


class DriverInThePage(unittest.TestCase):
    """/?drive: window.quorin.drive(line) answers as --drive does."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        cls.browser.open("/?drive")

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def test_scenes_answers_every_scene_as_the_native_driver(self):
        answer = self.browser.drive("scenes")
        native = subprocess.run([NATIVE_APP, "--drive"], input="scenes\nquit\n", capture_output=True, text=True,
                                env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=120, check=True)
        self.assertEqual(answer, json.loads(native.stdout.splitlines()[0]))
        self.assertGreater(len(answer["scenes"]), 28)

    def test_the_driver_logs_in_through_the_account_service(self):
        d = self.browser.drive
        self.assertEqual(d("scene login")["scene"], "login")
        self.assertTrue(d(json.dumps(["settext", "Account", ACCOUNT]))["ok"])
        self.assertTrue(d(json.dumps(["settext", "Password", PASSWORD]))["ok"])
        self.assertTrue(d("tap LoginButton")["delivered"])
        d("wait 2")
        self.assertEqual(d("time")["scene"], "menu")

    def test_a_bad_line_gets_an_error_answer(self):
        answer = self.browser.drive("no-such-command")
        self.assertEqual(answer["ok"], False)
        self.assertIn("unknown command", answer["error"])


if __name__ == "__main__":
    unittest.main()
