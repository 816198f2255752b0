# SPDX-License-Identifier: Apache-2.0
"""Pictures drawn from the Noto Color Emoji font (a bitmap font with one strike at size 109)."""
import threading

from PIL import Image, ImageDraw, ImageFont

from .common import GenerationError, find_font

_STRIKE = 109
_lock = threading.Lock()
_font = None
_missing = None
_cache = {}


def parse(codepoints):
    """'2602 FE0F' -> the emoji's text."""
    try:
        return "".join(chr(int(cp, 16)) for cp in str(codepoints).split())
    except ValueError as e:
        raise GenerationError(f"bad emoji code points {codepoints!r}") from e


def _draw(text):
    img = Image.new("RGBA", (_STRIKE * 3, _STRIKE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((8, 8), text, font=_font, embedded_color=True)
    box = img.getbbox()
    return img.crop(box) if box else None


def render(codepoints):
    """The emoji cropped to its visible pixels; unknown code points raise."""
    global _font, _missing
    with _lock:  # one FreeType face, used from one thread at a time
        if codepoints in _cache:
            return _cache[codepoints].copy()
        if _font is None:
            path, index = find_font("Noto Color Emoji")
            _font = ImageFont.truetype(path, _STRIKE, index=index)
            _missing = _draw("\U000E0080")  # never an emoji: shows what a missing glyph gives
        img = _draw(parse(codepoints))
        if img is None or (_missing is not None and img.tobytes() == _missing.tobytes()):
            raise GenerationError(f"the emoji font has no picture for {codepoints}")
        _cache[codepoints] = img
        return img.copy()
