#!/usr/bin/env python3
"""Compares two folders of PNG pictures pixel by pixel: each picture of the first against the one of the same name
in the second. Prints, per picture, the number of pixels that differ (and the largest channel difference), and
fails when any picture differs or is missing from either folder.

Reads the 8-bit RGB and RGBA non-interlaced PNG files the tests write, with nothing beyond Python's standard
library.

usage: compare_pictures.py <before folder> <after folder>
"""
import os
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    with open(path, "rb") as handle:
        data = handle.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    position, compressed, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if b"IHDR" == kind:
            header = struct.unpack(">IIBBBBB", body)
        elif b"IDAT" == kind:
            compressed += body
        elif b"IEND" == kind:
            break
    width, height, depth, colour, _, _, interlace = header
    if 8 != depth or colour not in (2, 6) or 0 != interlace:
        raise ValueError(f"{path}: only 8-bit non-interlaced RGB or RGBA is read")
    channels = 4 if 6 == colour else 3
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if 1 == kind:
                row[x] = (row[x] + left) & 255
            elif 2 == kind:
                row[x] = (row[x] + up) & 255
            elif 3 == kind:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif 4 == kind:
                estimate = left + up - corner
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - corner))
                row[x] = (row[x] + (left if distances[0] <= distances[1] and distances[0] <= distances[2]
                                    else up if distances[1] <= distances[2] else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def compare(before, after):
    """(differing pixels, largest channel difference), or None when the sizes differ."""
    if before[:3] != after[:3]:
        return None
    width, height, channels, _ = before
    differing, largest = 0, 0
    for row_before, row_after in zip(before[3], after[3]):
        if row_before == row_after:
            continue
        for x in range(width):
            a = row_before[x * channels:(x + 1) * channels]
            b = row_after[x * channels:(x + 1) * channels]
            if a != b:
                differing += 1
                largest = max(largest, max(abs(p - q) for p, q in zip(a, b)))
    return differing, largest


def main():
    if 3 != len(sys.argv):
        sys.exit(__doc__)
    first, second = sys.argv[1], sys.argv[2]
    names = sorted(set(n for n in os.listdir(first) if n.endswith(".png"))
                   | set(n for n in os.listdir(second) if n.endswith(".png")))
    failures = 0
    for name in names:
        paths = [os.path.join(first, name), os.path.join(second, name)]
        missing = [path for path in paths if not os.path.isfile(path)]
        if missing:
            print(f"{name}: missing from {os.path.dirname(missing[0])}")
            failures += 1
            continue
        result = compare(read_png(paths[0]), read_png(paths[1]))
        if result is None:
            print(f"{name}: the sizes differ")
            failures += 1
        else:
            print(f"{name}: {result[0]} pixel(s) differ" + (f" (by up to {result[1]})" if result[0] else ""))
            failures += 1 if result[0] else 0
    print(f"pictures: {len(names)} compared, {failures} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
