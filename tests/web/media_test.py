# SPDX-License-Identifier: Apache-2.0
"""Videos, screen recording and the microphone in a real browser: headless Chromium with its
fake camera and microphone, on the site the account service serves. Run by
`bash scripts/web.sh test`."""
import time
import unittest

from browser import Browser, centre, native_layout

# The fake devices answer getUserMedia without asking; sound may start without a touch (the
# touches chromedriver sends do not unlock a page's sound).
MEDIA_FLAGS = [
    "--use-fake-device-for-media-stream",
    "--use-fake-ui-for-media-stream",
    "--autoplay-policy=no-user-gesture-required",
]
DATA = "/data/quorin-abc"
SAVED = DATA + "/Quorinvideo.mp4"


def changed(a, b):
    """The share of bytes of two equal-sized pictures that differ by more than a little."""
    return sum(1 for p, q in zip(a, b) if abs(p - q) > 40) / max(1, len(a))


def wait_for(check, timeout, step=0.2):
    end = time.time() + timeout
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(step)
    return check()


class Media(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(flags=MEDIA_FLAGS)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open_scene(self, name):
        b = self.browser
        b.open("/?scene=" + name)
        self.assertTrue(b.wait_for_scene(name, 30), "the page did not open %s: %r" % (name, b.scene()))
        time.sleep(1)  # pictures loaded, the scene's opening settled

    def videos(self):
        """The page's video elements: playing, muted, where they are."""
        return self.browser.driver.execute_script(
            "const v = (Module.quorinVideos || {list: {}}).list;"
            "return Object.keys(v).map(k => ({paused: v[k].v.paused, muted: v[k].v.muted,"
            " time: v[k].v.currentTime, error: v[k].error}));")

    def saved_file(self):
        """[size, bytes 4-8 as text, bytes 0-4 as hex] of the saved recording, or None."""
        return self.browser.driver.execute_script(
            "try { const d = Module.FS.readFile(arguments[0]);"
            " return [d.length, Array.from(d.slice(4, 8)).map(x => String.fromCharCode(x)).join(''),"
            " Array.from(d.slice(0, 4)).map(x => x.toString(16).padStart(2, '0')).join('')]; }"
            " catch (e) { return null; }", SAVED)

    def start_clip_and_watch_it_move(self):
        """Opens the videos, starts the first clip by touch and checks that it plays with its
        sound and that its pictures move on; the stage's rectangle."""
        b = self.browser
        at = native_layout("videos", ["Clip0", "VideoPlayer"])
        self.open_scene("videos")
        b.tap(*centre(at["Clip0"]))
        playing = wait_for(lambda: [v for v in self.videos() if not v["paused"]], 10)
        self.assertTrue(playing, "no video element plays: %r" % self.videos())
        self.assertFalse(playing[0]["muted"], "the clip plays without its sound")
        self.assertEqual(playing[0]["error"], "")
        time.sleep(0.5)
        first = b.pixels(at["VideoPlayer"])
        time.sleep(2.5)  # a slide lasts two seconds
        later = b.pixels(at["VideoPlayer"])
        self.assertGreater(changed(first, later), 0.05, "the picture did not move on")
        return at["VideoPlayer"]

    def test_a_video_plays_with_its_sound_and_pause_holds_it(self):
        b = self.browser
        playing_controls = native_layout("videos", ["Pause", "Quiet"], before=["tap Clip0", "frame 5"])
        pause, quiet = playing_controls["Pause"], playing_controls["Quiet"]
        play = native_layout("videos", ["Play"], before=["tap Clip0", "frame 5", "tap Pause", "frame 5"])["Play"]
        stage = self.start_clip_and_watch_it_move()
        b.screenshot("video-playing")
        at = {"VideoPlayer": stage}

        b.tap(*centre(pause))
        self.assertTrue(wait_for(lambda: all(v["paused"] for v in self.videos()), 5), "Pause left it playing")
        time.sleep(0.5)
        held = b.pixels(at["VideoPlayer"])
        held_at = self.videos()[0]["time"]
        time.sleep(2.5)
        self.assertEqual(changed(held, b.pixels(at["VideoPlayer"])), 0, "the paused picture moved")
        self.assertEqual(self.videos()[0]["time"], held_at)

        b.tap(*centre(play))
        self.assertTrue(wait_for(lambda: any(not v["paused"] for v in self.videos()), 5), "Play did not go on")
        self.assertGreaterEqual(self.videos()[0]["time"], held_at)

        # Quiet starts the clip over without its sound; Play after a pause brings the sound back.
        b.tap(*centre(quiet))
        self.assertTrue(wait_for(lambda: self.videos()[0]["muted"] and self.videos()[0]["time"] < 1.5, 5),
                        "Quiet did not restart the clip muted: %r" % self.videos())
        self.assertFalse(self.videos()[0]["paused"])
        b.tap(*centre(pause))
        b.tap(*centre(play))
        self.assertTrue(wait_for(lambda: not self.videos()[0]["muted"] and not self.videos()[0]["paused"], 5),
                        "Play left the sound off: %r" % self.videos())

    def test_a_video_plays_where_the_browser_has_no_webcodecs(self):
        # Older tablets' browsers: the pictures are read back through a canvas instead.
        script = self.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                     {"source": "delete window.VideoFrame;"})
        try:
            self.start_clip_and_watch_it_move()
            self.assertFalse(self.browser.driver.execute_script("return 'VideoFrame' in window"))
        finally:
            self.browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                {"identifier": script["identifier"]})

    def drive_shot(self, rect):
        """The driver page's frame as `shot` draws it, cut to rect, as RGB bytes."""
        from io import BytesIO
        from PIL import Image
        b = self.browser
        self.assertTrue(b.drive("shot /tmp/frame.png")["ok"])
        data = b.driver.execute_script("return Array.from(Module.FS.readFile('/tmp/frame.png'))")
        x, y, w, h = (int(v) for v in rect)
        return Image.open(BytesIO(bytes(data))).convert("RGB").crop((x, y, x + w, y + h)).tobytes()

    def step(self, seconds):
        """The driver's clock on by `seconds`, in steps the browser's decoder can follow."""
        b = self.browser
        for _ in range(max(1, round(seconds / 0.1))):
            b.drive("frame 6")
            time.sleep(0.1)  # the element moves to the asked frame between lines

    def test_b_the_driver_page_shows_the_video_on_its_clock_through_a_jump_and_its_end(self):
        b = self.browser
        b.open("/?drive")
        b.drive("screen 1280 720")
        self.assertTrue(b.drive("scene videos")["ok"])
        self.assertTrue(b.drive("tap Clip1")["delivered"])
        rect = b.drive("get VideoPlayer")["screen_rect"]
        slider = lambda: b.drive("get Seek")["slider"]["value"]  # noqa: E731
        self.step(0.5)
        first = self.drive_shot(rect)
        self.step(2.0)  # the next slide
        second = self.drive_shot(rect)
        self.assertGreater(changed(first, second), 0.05, "the picture did not follow the clock")
        self.assertTrue(0.2 < slider() < 0.3, "the slider is not at 2.5 s of 10: %r" % slider())
        # The child drags the slider near the end: the clip jumps there and plays to its end.
        b.drive("slide Seek 0.9")
        self.step(0.3)
        self.assertGreaterEqual(slider(), 0.9)
        self.assertGreater(changed(second, self.drive_shot(rect)), 0.05, "the jump shows no other slide")
        self.step(1.5)
        self.assertTrue(b.drive("get Again")["active"], "no end of the clip: %r" % slider())
        # Again starts over from the first picture.
        self.assertTrue(b.drive("tap Again")["delivered"])
        self.step(0.5)
        self.assertLess(slider(), 0.1)
        self.assertLess(changed(first, self.drive_shot(rect)), 0.01, "not the clip's start again")

    def test_c_a_screen_recording_is_saved(self):
        b = self.browser
        at = native_layout("recording", ["WithSound"])
        stop = native_layout("recording", ["Stop"], before=["tap WithSound", "frame 5"])
        self.open_scene("recording")
        before = self.saved_file()
        b.tap(*centre(at["WithSound"]))
        time.sleep(3)
        b.screenshot("recording")
        b.tap(*centre(stop["Stop"]))
        saved = wait_for(lambda: self.saved_file() != before and self.saved_file(), 20)
        self.assertTrue(saved, "no recording was saved")
        size, box, magic = saved
        self.assertGreater(size, 10000, "the recording is nearly empty")
        # An MP4's first box, or WebM's EBML header.
        self.assertTrue(box == "ftyp" or magic == "1a45dfa3", "not a video file: %r" % saved)
        time.sleep(0.5)
        b.screenshot("recording-saved")

    def test_d_the_voice_screen_records_the_microphone(self):
        b = self.browser
        at = native_layout("voice", ["Record", "PlayBack"])
        self.open_scene("voice")
        mic = lambda: b.driver.execute_script("return window.quorin.microphone()")  # noqa: E731
        mic()  # from here on the page hears what the microphone delivers
        b.tap(*centre(at["Record"]))
        self.assertTrue(wait_for(lambda: mic()["recording"], 5), "the microphone did not start")
        time.sleep(2)
        heard = mic()
        b.tap(*centre(at["Record"]))
        stopped = wait_for(lambda: not mic()["recording"] and mic(), 5)
        self.assertTrue(stopped, "the second tap did not stop it")
        # Chromium's fake microphone beeps: sound, not silence, reached the clip.
        self.assertGreater(heard["position"], 22050, "less than half a second recorded: %r" % heard)
        self.assertGreater(heard["peak"], 0.01, "only silence was heard")
        b.tap(*centre(at["PlayBack"]))
        time.sleep(0.5)
        b.screenshot("voice-played")
        self.assertFalse(mic()["recording"], "playing back left the microphone on")

    def test_e_a_refused_microphone_shows_the_warning_instead_of_recording(self):
        b = self.browser
        warning = native_layout("voice", ["Microphone_waring"], before=["tap Record", "frame 2"])["Microphone_waring"]
        record = native_layout("voice", ["Record"])["Record"]
        b.driver.execute_cdp_cmd("Browser.setPermission", {"origin": b.url, "permission": {"name": "microphone"},
                                                           "setting": "denied"})
        try:
            self.open_scene("voice")
            before = b.pixels(warning)
            b.tap(*centre(record))
            time.sleep(1)
            self.assertFalse(b.driver.execute_script("return window.quorin.microphone()")["recording"])
            b.screenshot("voice-refused")
            self.assertGreater(changed(before, b.pixels(warning)), 0.05, "no warning shown")
        finally:
            b.driver.execute_cdp_cmd("Browser.resetPermissions", {})


if __name__ == "__main__":
    unittest.main()
