#!/usr/bin/env python3
"""Scales an 8-bit RGB or RGBA PNG down to a width (the height in proportion),
each output pixel the area-weighted mean of the input pixels under it, and
writes it with zlib alone: the README's pictures from the game's screenshots.
  tools/png_scale.py IN.png OUT.png WIDTH"""
import struct
import sys
import zlib


def read(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b, c = previous[i], previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(row)
        previous = row
    return width, height, channels, rows


def spans(source, target):
    """For each target index, the (source index, weight) pairs it covers."""
    scale = source / target
    out = []
    for t in range(target):
        start, end = t * scale, (t + 1) * scale
        cover, s = [], int(start)
        while s < end and s < source:
            weight = min(end, s + 1) - max(start, s)
            if weight > 0:
                cover.append((s, weight / scale))
            s += 1
        out.append(cover)
    return out


def scale(width, height, channels, rows, new_width):
    new_height = round(height * new_width / width)
    across, down = spans(width, new_width), spans(height, new_height)
    # Columns first, then rows: two passes of one dimension each.
    narrow = []
    for row in rows:
        line = bytearray()
        for cover in across:
            for ch in range(channels):
                line.append(round(sum(row[s * channels + ch] * w for s, w in cover)))
        narrow.append(line)
    out = []
    for cover in down:
        out.append(bytes(round(sum(narrow[s][i] * w for s, w in cover)) for i in range(new_width * channels)))
    return new_width, new_height, out


def write(path, width, height, channels, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4 or not sys.argv[3].isdigit() or int(sys.argv[3]) < 1:
        sys.exit(__doc__.split("\n", 2)[2].strip())
    width, height, channels, rows = read(sys.argv[1])
    new_width, new_height, scaled = scale(width, height, channels, rows, int(sys.argv[3]))
    write(sys.argv[2], new_width, new_height, channels, scaled)


if __name__ == "__main__":
    main()
