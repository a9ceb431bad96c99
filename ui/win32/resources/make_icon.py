#!/usr/bin/env python3
"""Draws the program's 32 x 32 icon, a cut jewel, and writes it as gemwright.ico.

Run it again only to change the picture; the .ico it writes is kept in the tree.
"""
import struct
import sys

SIZE = 32
OUTLINE = (40, 30, 90)
# The jewel seen from above: a crown of four facets over a pointed pavilion.
FACETS = [
    # (polygon corners, colour as (r, g, b))
    ([(6, 11), (11, 5), (16, 11)], (150, 190, 255)),
    ([(11, 5), (21, 5), (16, 11)], (200, 225, 255)),
    ([(16, 11), (21, 5), (26, 11)], (120, 160, 250)),
    ([(6, 11), (16, 11), (16, 28)], (90, 120, 230)),
    ([(16, 11), (26, 11), (16, 28)], (60, 80, 190)),
]


def inside(point, polygon):
    """Even-odd rule at the pixel's centre."""
    x, y = point[0] + 0.5, point[1] + 0.5
    result = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def pixel(x, y):
    """(r, g, b, a) of one pixel, a 0 outside the jewel."""
    for polygon, colour in FACETS:
        if inside((x, y), polygon):
            return colour + (255,)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if any(inside((x + dx, y + dy), polygon) for polygon, _ in FACETS):
            return OUTLINE + (255,)
    return (0, 0, 0, 0)


def icon_bytes():
    rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):  # bitmaps in an icon run bottom-up
        pixels = [pixel(x, y) for x in range(SIZE)]
        rows.append(b"".join(struct.pack("<BBBB", b, g, r, a) for r, g, b, a in pixels))
        bits = 0
        for x, (_, _, _, a) in enumerate(pixels):
            if a == 0:
                bits |= 1 << (SIZE - 1 - x)
        mask_rows.append(struct.pack(">I", bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    image = header + b"".join(rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


if __name__ == "__main__":
    with open(sys.argv[1] if len(sys.argv) > 1 else "gemwright.ico", "wb") as out:
        out.write(icon_bytes())
