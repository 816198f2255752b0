# SPDX-License-Identifier: Apache-2.0
"""Screenshots of every scene as the browser shows it, at 4:3 and at 16:9, into
build/artifacts/web/<width>x<height>/<scene>.png, to be looked at (not compared).
Run by `bash scripts/web.sh shots`; the environment is that of the browser tests."""
import json
import os
import subprocess
import sys
import time

import browser

SIZES = [(1024, 768), (1280, 720)]


def scene_names():
    out = subprocess.run([browser.NATIVE_APP, "--drive"], input="scenes\nquit\n", capture_output=True, text=True,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=120, check=True).stdout
    return [s["name"] for s in json.loads(out.splitlines()[0])["scenes"]]


def main():
    names = scene_names()
    b = browser.Browser()
    missing = []
    try:
        for width, height in SIZES:
            b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                     {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            for name in names:
                b.open("/?scene=" + name)
                if not b.wait_for_scene(name, 20):
                    missing.append("%s at %dx%d (showed %r)" % (name, width, height, b.scene()))
                time.sleep(1.5)  # pictures loaded, the opening animations settled
                b.screenshot("%dx%d/%s" % (width, height, name))
            errors = [e["message"] for e in b.console("SEVERE")]
            if errors:
                print("console errors at %dx%d:" % (width, height), *errors, sep="\n  ")
    finally:
        b.close()
    print("%d scenes at %d sizes in %s" % (len(names), len(SIZES), browser.ARTIFACTS))
    if missing:
        print("not reached:", *missing, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
