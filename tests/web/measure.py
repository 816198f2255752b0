# SPDX-License-Identifier: Apache-2.0
"""Measures the page on loopback: bytes sent for the first visit, time to the first scene on a
cold and on a warm visit, and the tab's memory. Prints one JSON line; it checks nothing.
Run by `bash scripts/web.sh measure`; the environment is that of the browser tests."""
import json
import sys

import browser

# From the start of the navigation until the app's first scene is on screen (the frame after
# the scene was loaded), in milliseconds.
FIRST_SCENE = """
const done = arguments[arguments.length - 1];
function poll() {
  if (window.quorin && window.quorin.scene()) {
    requestAnimationFrame(() => done(performance.now()));
  } else {
    setTimeout(poll, 5);
  }
}
poll();
"""

TRANSFERRED = """
const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
const files = entries.map(e => ({name: e.name.replace(location.origin, ''), bytes: e.transferSize,
                                 body: e.encodedBodySize}));
return {total: files.reduce((n, f) => n + f.bytes, 0), files: files};
"""

MEMORY = """
return {js_heap: performance.memory ? performance.memory.usedJSHeapSize : null,
        wasm_memory: Module.HEAP8 ? Module.HEAP8.length : null};
"""


# The scenes with the most on screen: the word search grid and the crossword.
BUSY = ["InItialization_6_2", "Initialization_3_3_AtoZ", "menu"]


def frame_times(b, scene):
    """Main-thread time of the window's frames over three seconds, a second after the scene opened,
    while a finger moves over it (so frames are drawn)."""
    b.open("/?scene=" + scene)
    b.wait_for_scene(scene, 20)
    b.driver.execute_async_script("setTimeout(arguments[arguments.length - 1], 1000)")
    b.driver.execute_script("window.quorin.frames()")
    for i in range(30):
        b.tap(200 + 30 * i, 300 + 5 * i)
    b.driver.execute_async_script("setTimeout(arguments[arguments.length - 1], 500)")
    return b.driver.execute_script("return window.quorin.frames()")


def visit(b):
    b.open("/")
    first_scene_ms = b.driver.execute_async_script(FIRST_SCENE)
    return first_scene_ms, b.driver.execute_script(TRANSFERRED)


def main():
    b = browser.Browser()
    try:
        cold_ms, cold = visit(b)
        memory = b.driver.execute_script(MEMORY)
        b.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => setTimeout(done, 3000));")
        warm_ms, warm = visit(b)
        frames = {scene: frame_times(b, scene) for scene in BUSY}
    finally:
        b.close()
    print(json.dumps({
        "first_visit_bytes": cold["total"],
        "first_visit_files": sorted(cold["files"], key=lambda f: -f["bytes"])[:6],
        "first_scene_ms_cold": round(cold_ms),
        "first_scene_ms_warm": round(warm_ms),
        "second_visit_bytes": warm["total"],
        "memory": memory,
        "frames": frames,
    }))
    return 0


if __name__ == "__main__":
    sys.exit(main())
