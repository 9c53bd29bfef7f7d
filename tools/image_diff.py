#!/usr/bin/env python3
"""Compares PNG screenshots pixel by pixel (standard library only).

   tools/image_diff.py BEFORE.png AFTER.png [...pairs] or tools/image_diff.py DIR_A DIR_B
Prints, per pair, the pixels that differ, the largest channel difference and
the share of pixels differing by more than 2 levels; exits 1 if sizes differ.
"""
import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, chunks, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA")
            channels = 4 if color == 6 else 3
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            corner = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def compare(a_path, b_path):
    wa, ha, ca, a = read_png(a_path)
    wb, hb, cb, b = read_png(b_path)
    if (wa, ha) != (wb, hb):
        print(f"{os.path.basename(b_path)}: sizes differ {wa}x{ha} vs {wb}x{hb}")
        return False
    differing = large = worst = 0
    for ra, rb in zip(a, b):
        for x in range(wa):
            d = max(abs(ra[x * ca + c] - rb[x * cb + c]) for c in range(3))
            if d:
                differing += 1
                worst = max(worst, d)
                large += d > 2
    total = wa * ha
    print(f"{os.path.basename(b_path)}: {differing} of {total} pixels differ, largest by {worst}, "
          f"{100.0 * large / total:.3f} % by more than 2")
    return True


def main(args):
    if len(args) == 2 and all(os.path.isdir(p) for p in args):
        names = sorted(n for n in os.listdir(args[0]) if n.endswith(".png"))
        args = [p for n in names for p in (os.path.join(args[0], n), os.path.join(args[1], n))]
    if not args or len(args) % 2:
        sys.exit(__doc__)
    ok = all([compare(args[i], args[i + 1]) for i in range(0, len(args), 2)])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main(sys.argv[1:])
