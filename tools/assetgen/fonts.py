"""Fonts copied from Debian's font packages, plus the Traditional Chinese face cut out of its collection."""
import json
import shutil
import struct

from .common import GenerationError, find_font


def _checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}L", data)) & 0xFFFFFFFF


def extract_face(collection, index, out):
    """Write face `index` of an OpenType collection (.ttc) as a standalone font file."""
    with open(collection, "rb") as f:
        blob = f.read()
    if blob[:4] != b"ttcf":
        raise GenerationError(f"{collection} is not a font collection")
    count = struct.unpack_from(">L", blob, 8)[0]
    if not 0 <= index < count:
        raise GenerationError(f"{collection} has no face {index}")
    start = struct.unpack_from(">L", blob, 12 + 4 * index)[0]
    flavor, num = struct.unpack_from(">LH", blob, start)
    records = [struct.unpack_from(">4sLLL", blob, start + 12 + 16 * i) for i in range(num)]
    search = 1
    while search * 2 <= num:
        search *= 2
    header = struct.pack(">LHHHH", flavor, num, search * 16, search.bit_length() - 1, num * 16 - search * 16)
    offset = 12 + 16 * num
    directory, body, head_at = b"", b"", None
    for tag, csum, off, length in sorted(records):
        data = blob[off:off + length]
        if tag == b"head":
            head_at = offset + len(body)
            data = data[:8] + b"\0\0\0\0" + data[12:]
        directory += struct.pack(">4sLLL", tag, csum, offset + len(body), length)
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    if head_at is not None:
        struct.pack_into(">L", font, head_at + 8, (0xB1B0AFBA - _checksum(bytes(font))) & 0xFFFFFFFF)
    with open(out, "wb") as f:
        f.write(font)


def generate(manifest):
    faces = {}
    for name, pattern, file in (("Andika", "Andika:style=Regular", "Andika.ttf"),
                                ("Andika Bold", "Andika:style=Bold", "Andika-Bold.ttf")):
        src, index = find_font(pattern)
        shutil.copyfile(src, manifest.file_path(f"Fonts/{file}"))
        faces[name] = {"file": file, "index": index}
    manifest.add("Fonts/Andika", "font", "Fonts/Andika.ttf", face="Andika", index=0)
    manifest.add("Fonts/Andika-Bold", "font", "Fonts/Andika-Bold.ttf", face="Andika Bold", index=0)

    src, index = find_font("Noto Sans CJK TC:style=Regular")
    if src.endswith(".ttc"):
        shutil.copyfile(src, manifest.file_path("Fonts/NotoSansCJK.ttc"))
        extract_face(src, index, manifest.file_path("Fonts/NotoSansCJK-TC.otf"))
        manifest.add("Fonts/NotoSansCJK", "font", "Fonts/NotoSansCJK.ttc", face="Noto Sans CJK TC",
                     index=index)
    else:
        shutil.copyfile(src, manifest.file_path("Fonts/NotoSansCJK-TC.otf"))
    # The standalone face needs no index; the collection is kept for loaders that want it.
    faces["Noto Sans CJK TC"] = {"file": "NotoSansCJK-TC.otf", "index": 0,
                                 "collection": {"file": "NotoSansCJK.ttc", "index": index}}
    manifest.add("Fonts/NotoSansCJK-TC", "font", "Fonts/NotoSansCJK-TC.otf", face="Noto Sans CJK TC", index=0)
    with open(manifest.file_path("Fonts/fonts.json"), "w", encoding="utf-8") as f:
        json.dump(faces, f, indent=1, sort_keys=True)
        f.write("\n")
