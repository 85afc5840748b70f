"""Reads the window dumps of `xwd` (TrueColor, 24 or 32 bits a pixel) and writes them as PNG, without
third-party modules. Run as `xwd.py DUMP.xwd OUT.png` to convert one, or as
`xwd.py --dark LEFT TOP RIGHT BOTTOM DUMP.xwd` to print how many pixels of the box are dark."""
import struct
import sys
import zlib


def xwd(path):
    """(width, height, rows of RGB bytes)"""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    assert version == 7, "not an X11 window dump"
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colours = fields[19]
    assert bits_per_pixel in (24, 32)
    step = bits_per_pixel // 8
    start = header_size + colours * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        rgb = bytearray(width * 3)
        for x in range(width):
            p = line[x * step:x * step + step]
            # Least significant byte first: blue, green, red (and padding).
            b, g, r = (p[0], p[1], p[2]) if byte_order == 0 else (p[-1], p[-2], p[-3])
            rgb[x * 3:x * 3 + 3] = bytes((r, g, b))
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def dark_pixels(image, left, top, right, bottom, limit=48):
    """How many pixels of the box are darker than `limit` in every channel."""
    _, _, rows = image
    count = 0
    for y in range(top, bottom):
        row = rows[y]
        for x in range(left, right):
            if max(row[x * 3:x * 3 + 3]) < limit:
                count += 1
    return count


if __name__ == "__main__":
    if sys.argv[1] == "--dark":
        left, top, right, bottom = (int(v) for v in sys.argv[2:6])
        print(dark_pixels(xwd(sys.argv[6]), left, top, right, bottom))
    else:
        w, h, r = xwd(sys.argv[1])
        write_png(sys.argv[2], w, h, r)
