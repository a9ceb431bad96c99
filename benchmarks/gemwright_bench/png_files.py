"""The PNG files of the png-bomb benchmark, written with zlib and struct."""
from __future__ import annotations

import random
import struct
import zlib
from pathlib import Path

SIGNATURE = b"\x89PNG\r\n\x1a\n"
MEGABYTE = 1 << 20


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rgb_header(width: int, height: int) -> bytes:
    """The header chunk of 8-bit RGB, no interlace."""
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))


def write_bomb(path: Path, megabytes: int) -> None:
    """A valid 1 x 1 RGB PNG file (right checksums throughout) whose one
    image data stream inflates to that many megabytes of zeros."""
    deflate, block, data = zlib.compressobj(9), bytes(MEGABYTE), b""
    for _ in range(megabytes):
        data += deflate.compress(block)
    data += deflate.flush()
    path.write_bytes(SIGNATURE + rgb_header(1, 1) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def write_short(path: Path, width: int, height: int) -> None:
    """A valid PNG file too short for the RGB picture its header claims: its
    image data is an empty zlib stream."""
    data = zlib.compress(b"")
    path.write_bytes(SIGNATURE + rgb_header(width, height) + chunk(b"IDAT", data) + chunk(b"IEND", b""))


class Desktop:
    """A desktop as a screenshot tool saves it: a grainy wallpaper, windows
    with lines of text-like dots, and a 9 x 9 board of shaded jewels."""

    JEWELS = [(220, 40, 40), (40, 200, 60), (50, 90, 230), (240, 200, 40), (200, 60, 210), (250, 140, 30),
              (235, 235, 235)]
    WINDOWS = ((60, 40, 700, 500), (1200, 300, 640, 700), (300, 620, 800, 380))

    def __init__(self, width: int, height: int) -> None:
        self.width = width
        self.random = random.Random(7)
        self.rows = [self.wallpaper(y) for y in range(height)]
        for window in self.WINDOWS:
            self.window(*window)
        self.board()

    def wallpaper(self, y: int) -> bytearray:
        """A gradient with a photograph's grain."""
        base = bytes((30 + y // 9, 80 + y // 12, 120 + y // 10)) * self.width
        return bytearray(b + (n & 15) for b, n in zip(base, self.random.randbytes(3 * self.width)))

    def fill(self, x0: int, y0: int, x1: int, y1: int, rgb: tuple[int, int, int]) -> None:
        for y in range(y0, y1):
            self.rows[y][3 * x0:3 * x1] = bytes(rgb) * (x1 - x0)

    def window(self, x0: int, y0: int, w: int, h: int) -> None:
        self.fill(x0, y0, x0 + w, y0 + h, (245, 245, 245))
        self.fill(x0, y0, x0 + w, y0 + 30, (40, 90, 160))
        for y in range(y0 + 45, y0 + h - 20, 18):
            x = x0 + 10
            while x < x0 + w - 80:
                word = self.random.randint(12, 70)
                for dx in range(word):
                    if self.random.random() < 0.45:
                        self.fill(x + dx, y, x + dx + 1, y + self.random.randint(3, 11), (30, 30, 30))
                x += word + 7

    def board(self) -> None:
        self.fill(540, 160, 1388, 760, (70, 40, 90))
        for r in range(9):
            for c in range(9):
                self.jewel(720 + 60 * c, 230 + 60 * r, self.random.choice(self.JEWELS))

    def jewel(self, cx: int, cy: int, colour: tuple[int, int, int]) -> None:
        for dy in range(-24, 25):
            row = self.rows[cy + dy]
            for dx in range(-24, 25):
                d = dx * dx + dy * dy
                if d <= 576:
                    shade = 1.25 - d / 1150 - (dx + dy) / 160
                    x = cx + dx
                    row[3 * x:3 * x + 3] = bytes(min(255, max(0, int(v * shade))) for v in colour)


def paeth(raw: bytearray, prior: bytearray) -> bytearray:
    """A row Paeth-filtered, the costliest filter to undo."""
    out = bytearray([4])
    for i, v in enumerate(raw):
        a = raw[i - 3] if i >= 3 else 0
        b = prior[i]
        c = prior[i - 3] if i >= 3 else 0
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        out.append((v - (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255)
    return out


def write_screenshot(path: Path, width: int, height: int) -> None:
    """The desktop as 8-bit RGB, every row Paeth-filtered, zlib at its default level."""
    prior, data = bytearray(3 * width), bytearray()
    for row in Desktop(width, height).rows:
        data += paeth(row, prior)
        prior = row
    path.write_bytes(SIGNATURE + rgb_header(width, height) + chunk(b"IDAT", zlib.compress(bytes(data), 6))
                     + chunk(b"IEND", b""))
