# SPDX-License-Identifier: Apache-2.0
"""The asset tree of the browser build: the native build's tree, hard-linked, with the CJK font
cut down to the characters the app's own texts use (the whole collection is 19 MB, most of a
first visit; the texts need a few hundred glyphs).

    web_assets.py NATIVE_ASSETS OUT SOURCE_ROOT
"""
import json
import os
import shutil
import subprocess
import sys

from fontTools import subset


def app_characters(root):
    """Every character of the tracked text files (code, tables, data): the app's own texts."""
    files = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True, check=True).stdout.split()
    chars = {chr(c) for c in range(32, 127)}
    for name in files:
        if name.startswith(("docs/", "tests/")) or not name.endswith((".cpp", ".h", ".json", ".py", ".txt", ".csv")):
            continue
        with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
            chars.update(c for c in f.read() if ord(c) > 127)
    return "".join(sorted(chars))


def rewrite(path, data):
    """A new file in place of the link: the native build's tree stays as it is."""
    os.remove(path)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)


def main(native, out, root):
    tmp = out + ".new"
    shutil.rmtree(tmp, ignore_errors=True)
    shutil.copytree(native, tmp, copy_function=os.link)
    with open(os.path.join(tmp, "Fonts", "fonts.json"), encoding="utf-8") as f:
        fonts = json.load(f)
    cut = {}
    for face, entry in fonts.items():
        if not entry["file"].endswith(".ttc"):
            continue
        path = os.path.join(tmp, "Fonts", entry["file"])
        small = path[: -len(".ttc")] + ".otf"
        options = subset.Options()
        options.font_number = entry["index"]
        options.layout_features = ["*"]
        font = subset.load_font(path, options)
        sub = subset.Subsetter(options)
        sub.populate(text=app_characters(root))
        sub.subset(font)
        subset.save_font(font, small, options)
        os.remove(path)
        cut["Fonts/" + entry["file"]] = "Fonts/" + os.path.basename(small)
        entry["file"], entry["index"] = os.path.basename(small), 0
    rewrite(os.path.join(tmp, "Fonts", "fonts.json"), fonts)
    manifest_path = os.path.join(tmp, "manifest.json")
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    for r in manifest["resources"]:
        if r.get("file") in cut:
            r["file"], r["index"] = cut[r["file"]], 0
    rewrite(manifest_path, manifest)
    shutil.rmtree(out, ignore_errors=True)
    os.rename(tmp, out)


if __name__ == "__main__":
    main(*sys.argv[1:4])
