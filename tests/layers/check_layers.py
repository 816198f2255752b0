# SPDX-License-Identifier: Apache-2.0
"""The include layers of the source tree: includes point down only, and only the window front end
(platform/sdl), app/ and tools/ see SDL."""
import os
import re
import sys
import tempfile
import unittest

# Each folder may include itself and the folders listed for it. Platform folders sit in ranks:
# core, then the services on core alone, then the interface components (which may sound), then
# those built on services, then the front end and the harness on top.
PLATFORM_RANKS = [
    ["core"],
    ["audio", "store", "net", "device"],
    ["ui"],
    ["fsm", "media"],
    ["sdl", "testing"],
]
PLATFORM = ["platform/" + f for rank in PLATFORM_RANKS for f in rank]
MODULES = ["frame", "account", "media", "shell", "progress"]
EXERCISES = ["exercises/click", "exercises/keyboard", "exercises/drag"]


def allowed_table():
    table = {}
    for i, rank in enumerate(PLATFORM_RANKS):
        below = ["platform/" + f for r in PLATFORM_RANKS[:i] for f in r]
        for f in rank:
            table["platform/" + f] = set(below)
    for m in MODULES:
        table[m] = set(PLATFORM)
    for e in EXERCISES:
        table[e] = set(PLATFORM) | {"frame"}
    table["scenes"] = set(PLATFORM) | set(MODULES) | set(EXERCISES)
    table["app"] = table["scenes"] | {"scenes"}
    table["devservice"] = set(PLATFORM)
    table["tools"] = set(PLATFORM)
    return table


SEES_SDL = {"platform/sdl", "app", "tools"}
# The one header of the harness a product module may include: how it names its driver commands.
PRODUCT_FOLDERS = set(MODULES) | set(EXERCISES) | {"scenes"}
DRIVER_EXTENSION = "platform/testing/driver_extension.h"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    parts = path.split("/")
    if parts[0] in ("platform", "exercises") and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def violations(root):
    table = allowed_table()
    found = []
    for top in sorted({f.split("/")[0] for f in table}):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                here = folder_of(path)
                if here not in table:
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for kind, target in INCLUDE.findall(text):
                    if kind == "<":
                        if target.startswith("SDL") and here not in SEES_SDL:
                            found.append(f"{path}: SDL header <{target}> outside the front end")
                        continue
                    there = folder_of(target)
                    if there not in table or there == here:
                        continue
                    if there == "platform/sdl" and here not in SEES_SDL:
                        found.append(f"{path}: includes the SDL front end ({target})")
                    elif there == "platform/testing" and here in PRODUCT_FOLDERS and target != DRIVER_EXTENSION:
                        found.append(f"{path}: includes the test harness ({target}); only {DRIVER_EXTENSION}")
                    elif there not in table[here]:
                        found.append(f"{path}: includes {target}, which is not below {here}")
    return found


class Layers(unittest.TestCase):
    def test_the_tree_keeps_its_layers(self):
        root = os.environ.get("QUORIN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
        self.assertEqual(violations(root), [])

    def test_an_upward_include_and_stray_sdl_are_found(self):
        files = {
            "platform/core/engine.h": '#include "platform/ui/button.h"\n',  # core sees only itself
            "platform/ui/button.h": '#include "platform/core/engine.h"\n#include <vector>\n',
            "platform/audio/mixer.cpp": "#include <SDL.h>\n",
            "frame/label.cpp": '#include "shell/menu.h"\n#include "platform/ui/button.h"\n',
            "exercises/click/a.cpp": '#include "frame/label.h"\n',
            "media/player.cpp": '#include "platform/sdl/sdl_mixer.h"\n',
            "app/main.cpp": '#include <SDL.h>\n#include "scenes/kit.h"\n',
            "progress/commands.cpp": '#include "platform/testing/driver_extension.h"\n',
            "scenes/menu.cpp": '#include "platform/testing/harness.h"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            found = violations(root)
        self.assertEqual(len(found), 5, found)
        for culprit in ("platform/core/engine.h", "platform/audio/mixer.cpp", "frame/label.cpp", "media/player.cpp",
                        "scenes/menu.cpp"):
            self.assertTrue(any(v.startswith(culprit) for v in found), culprit)


if __name__ == "__main__":
    sys.exit(unittest.main())
