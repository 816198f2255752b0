# SPDX-License-Identifier: Apache-2.0
"""Fonts copied from Debian's font packages: Andika and the collection holding the Traditional Chinese face."""
import json
import shutil

from .common import find_font


def generate(manifest):
    faces = {}
    for name, pattern, file in (("Andika", "Andika:style=Regular", "Andika.ttf"),
                                ("Andika Bold", "Andika:style=Bold", "Andika-Bold.ttf")):
        src, index = find_font(pattern)
        shutil.copyfile(src, manifest.file_path(f"Fonts/{file}"))
        faces[name] = {"file": file, "index": index}
    manifest.add("Fonts/Andika", "font", "Fonts/Andika.ttf", face="Andika", index=0)
    manifest.add("Fonts/Andika-Bold", "font", "Fonts/Andika-Bold.ttf", face="Andika Bold", index=0)

    # One Chinese font: the collection as Debian ships it (the package links it in place of a
    # copy), its Traditional Chinese face chosen by index.
    src, index = find_font("Noto Sans CJK TC:style=Regular")
    file = "NotoSansCJK.ttc" if src.endswith(".ttc") else "NotoSansCJK-TC.otf"
    shutil.copyfile(src, manifest.file_path(f"Fonts/{file}"))
    faces["Noto Sans CJK TC"] = {"file": file, "index": index}
    manifest.add("Fonts/NotoSansCJK", "font", f"Fonts/{file}", face="Noto Sans CJK TC", index=index)
    with open(manifest.file_path("Fonts/fonts.json"), "w", encoding="utf-8") as f:
        json.dump(faces, f, indent=1, sort_keys=True)
        f.write("\n")
