# SPDX-License-Identifier: Apache-2.0
"""Shared helpers: the manifest, data files, font lookup and running external programs."""
import json
import os
import shutil
import subprocess
import threading
from pathlib import Path

DATA_DIR = Path(__file__).resolve().parent.parent / "data"

# Where Debian's font packages put their files; fc-list is asked first.
FALLBACK_FONTS = {
    "Noto Color Emoji": ("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0),
    "Andika:style=Regular": ("/usr/share/fonts/truetype/andika/Andika-Regular.ttf", 0),
    "Andika:style=Bold": ("/usr/share/fonts/truetype/andika/Andika-Bold.ttf", 0),
    "Noto Sans CJK TC:style=Regular": ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3),
}


class GenerationError(Exception):
    """A data file or an external program failed; the message says which."""


def load_data(name):
    path = DATA_DIR / name
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise GenerationError(f"cannot read data file {path.name}: {e}") from e


def safe_name(word):
    """File-name form of a word: spaces become underscores, nothing leaves the folder."""
    name = word.strip().replace(" ", "_")
    if not name or "/" in name or name.startswith("."):
        raise GenerationError(f"unusable word for a file name: {word!r}")
    return name


_font_cache = {}
_font_lock = threading.Lock()


def find_font(pattern):
    """(file, face index) of the first face fontconfig matches exactly by family and style."""
    with _font_lock:
        if pattern in _font_cache:
            return _font_cache[pattern]
        family, _, style = pattern.partition(":style=")
        found = None
        try:
            out = subprocess.run(["fc-list", "-f", "%{file}|%{index}|%{family}|%{style}\n", family],
                                 capture_output=True, text=True, check=False).stdout
            for line in sorted(out.splitlines()):
                parts = line.split("|")
                if len(parts) != 4:
                    continue
                families = parts[2].split(",")
                styles = parts[3].split(",")
                if family in families and (not style or style in styles):
                    found = (parts[0], int(parts[1]))
                    break
        except (OSError, ValueError):
            found = None
        if found is None and pattern in FALLBACK_FONTS and os.path.exists(FALLBACK_FONTS[pattern][0]):
            found = FALLBACK_FONTS[pattern]
        if found is None:
            raise GenerationError(f"font not found: {pattern} (is its Debian package installed?)")
        _font_cache[pattern] = found
        return found


def run(cmd, **kwargs):
    """Run a program; a failure raises with its name and the tail of its error output."""
    try:
        proc = subprocess.run(cmd, capture_output=True, check=False, **kwargs)
    except OSError as e:
        raise GenerationError(f"cannot run {cmd[0]}: {e}") from e
    if proc.returncode != 0:
        err = proc.stderr.decode("utf-8", "replace").strip().splitlines()[-5:]
        raise GenerationError(f"{cmd[0]} failed ({proc.returncode}): " + " | ".join(err))
    return proc


def encode_vorbis(src, out, quality, options=()):
    """Encodes `src` as Ogg Vorbis at `quality`, `options` (filters, rate) applied first. No
    metadata and a fixed stream serial, so the same input gives the same bytes."""
    run(["ffmpeg", "-nostdin", "-y", "-hide_banner", "-loglevel", "error", "-i", str(src), *options,
         "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact",
         "-c:a", "libvorbis", "-q:a", str(quality), str(out)])


def require_programs(*names):
    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        raise GenerationError("missing programs: " + ", ".join(missing) + " (run scripts/setup.sh)")


class Manifest:
    """Every generated resource, by resource path; written as assets/manifest.json."""

    def __init__(self, root):
        self.root = Path(root)
        self._entries = {}
        self._lock = threading.Lock()

    def add(self, path, kind, file, **info):
        entry = {"path": path, "kind": kind, "file": str(file)}
        entry.update(info)
        with self._lock:
            if path in self._entries:
                raise GenerationError(f"resource generated twice: {path}")
            self._entries[path] = entry

    def file_path(self, rel):
        full = self.root / rel
        full.parent.mkdir(parents=True, exist_ok=True)
        return full

    def write(self):
        entries = [self._entries[k] for k in sorted(self._entries)]
        with open(self.root / "manifest.json", "w", encoding="utf-8") as f:
            json.dump({"resources": entries}, f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")
