#!/usr/bin/env python3
"""Decodes a GIF file two independent ways for the recording tests.

usage: gif_decode_check.py <input.gif> <frames.rgb>
       gif_decode_check.py --strict <input.gif> ...   (only the strict parse, one "<file> ok|error: ..." line each)

Prints "frames N", "size W H", "delays d1 d2 ..." (hundredths of a second) as the imaging library reads them,
then "strict ok" or "strict error: <why>" from a strict block and LZW parse that rejects codes out of the
table and a code stream that does not end in the end code. Writes every displayed frame, composited as a
viewer shows it, as raw RGB bytes one after the other.
"""
import sys

from PIL import Image


def sub_blocks(data, position):
    payload = bytearray()
    while True:
        length = data[position]
        position += 1
        if length == 0:
            return bytes(payload), position
        payload += data[position:position + length]
        position += length


def strict_lzw(payload, minimum_code_size, pixel_count):
    clear = 1 << minimum_code_size
    end = clear + 1
    bit_position = 0
    total_bits = len(payload) * 8

    def read(size):
        nonlocal bit_position
        if bit_position + size > total_bits:
            raise ValueError("code stream ends without the end code")
        value = 0
        for bit in range(size):
            byte = payload[(bit_position + bit) >> 3]
            value |= ((byte >> ((bit_position + bit) & 7)) & 1) << bit
        bit_position += size
        return value

    code_size = minimum_code_size + 1
    table = [bytes([index]) for index in range(clear)] + [b"", b""]
    previous = None
    output = bytearray()
    while True:
        code = read(code_size)
        if code == clear:
            code_size = minimum_code_size + 1
            table = table[:clear + 2]
            previous = None
            continue
        if code == end:
            break
        if previous is None:
            if code >= clear:
                raise ValueError("first code after a clear is not a colour index: %d" % code)
            entry = table[code]
        elif code < len(table):
            entry = table[code]
            table.append(table[previous] + entry[:1])
        elif code == len(table):
            entry = table[previous] + table[previous][:1]
            table.append(entry)
        else:
            raise ValueError("code %d beyond the table of %d entries" % (code, len(table)))
        output += entry
        previous = code
        if len(table) == (1 << code_size) and code_size < 12:
            code_size += 1
    if len(output) != pixel_count:
        raise ValueError("decoded %d indices for %d pixels" % (len(output), pixel_count))
    if (bit_position + 7) // 8 != len(payload):
        raise ValueError("bytes left after the end code")


def strict_parse(data):
    if data[:6] != b"GIF89a":
        raise ValueError("not a GIF89a header")
    position = 13
    packed = data[10]
    if packed & 0x80:
        position += 3 * (2 << (packed & 7))
    while True:
        block = data[position]
        position += 1
        if block == 0x3B:
            if position != len(data):
                raise ValueError("bytes after the trailer")
            return
        if block == 0x21:
            position += 1
            _, position = sub_blocks(data, position)
        elif block == 0x2C:
            width = data[position + 4] | (data[position + 5] << 8)
            height = data[position + 6] | (data[position + 7] << 8)
            packed = data[position + 8]
            position += 9
            if packed & 0x80:
                position += 3 * (2 << (packed & 7))
            minimum_code_size = data[position]
            position += 1
            payload, position = sub_blocks(data, position)
            strict_lzw(payload, minimum_code_size, width * height)
        else:
            raise ValueError("unknown block 0x%02X" % block)


def strict_only(paths):
    for path in paths:
        try:
            with open(path, "rb") as source:
                strict_parse(source.read())
            print("%s ok" % path)
        except (ValueError, IndexError) as error:
            print("%s error: %s" % (path, error))


def main():
    if sys.argv[1] == "--strict":
        strict_only(sys.argv[2:])
        return
    path, frames_path = sys.argv[1], sys.argv[2]
    image = Image.open(path)
    frames = []
    delays = []
    canvas = None
    for index in range(image.n_frames):
        image.seek(index)
        delays.append(image.info.get("duration", 0) // 10)
        frame = image.convert("RGBA")
        if canvas is None:
            canvas = Image.new("RGBA", frame.size, (0, 0, 0, 255))
        canvas.alpha_composite(frame)
        frames.append(canvas.convert("RGB").tobytes())
    print("frames %d" % image.n_frames)
    print("size %d %d" % image.size)
    print("delays " + " ".join(str(delay) for delay in delays))
    try:
        with open(path, "rb") as source:
            strict_parse(source.read())
        print("strict ok")
    except (ValueError, IndexError) as error:
        print("strict error: %s" % error)
    with open(frames_path, "wb") as output:
        for frame in frames:
            output.write(frame)


if __name__ == "__main__":
    main()
