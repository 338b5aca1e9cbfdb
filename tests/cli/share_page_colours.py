#!/usr/bin/env python3
"""The piece colours in a screenshot of the shared page, left of the legend column.

A lit face is its piece's colour times a light share, so a pixel is told by its hue: its channels
over its brightest one. Prints the pieces seen (numbers, ascending), or "shape" for the grey of the
bare figure alone, or "none". With --differ A B, exits 1 when the two pictures are nearly the same.
"""
import struct
import sys
import zlib

# The pieces' colours over their brightest channel, and the bare figure's grey.
HUES = {0: (1, 0, 0), 1: (0, 1, 0), 2: (0, 0.5, 1), 3: (0, 0, 1), 4: (1, 1, 0), 5: (0, 1, 1), 6: (1, 0, 1)}
SHAPE = (1, 1, 0.97)
LEAST_PIXELS = 150


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: not 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def seen(path):
    width, height, channels, rows = read_png(path)
    counts = {k: 0 for k in HUES}
    shape = 0
    # The cube's part of the picture: left of the legend column, above the button bar.
    for y in range(0, int(height * 0.9)):
        row = rows[y]
        for x in range(0, int(width * 0.8)):
            r, g, b = row[x * channels:x * channels + 3]
            top = max(r, g, b)
            if top < 40:
                continue
            hue = (r / top, g / top, b / top)
            for k, want in HUES.items():
                if all(abs(h - w) < 0.12 for h, w in zip(hue, want)):
                    counts[k] += 1
                    break
            else:
                if all(abs(h - w) < 0.06 for h, w in zip(hue, SHAPE)):
                    shape += 1
    pieces = [k for k, n in counts.items() if n >= LEAST_PIXELS]
    if pieces:
        return " ".join(str(k) for k in pieces)
    return "shape" if shape >= LEAST_PIXELS else "none"


def differ(a, b):
    wa, ha, ca, ra = read_png(a)
    wb, hb, cb, rb = read_png(b)
    if (wa, ha) != (wb, hb):
        return True
    changed = 0
    for y in range(ha):
        for x in range(wa):
            if ra[y][x * ca:x * ca + 3] != rb[y][x * cb:x * cb + 3]:
                changed += 1
    return changed > wa * ha // 100


if __name__ == "__main__":
    if sys.argv[1] == "--differ":
        sys.exit(0 if differ(sys.argv[2], sys.argv[3]) else 1)
    print(seen(sys.argv[1]))
