"""Windows bitmap files, read with struct: 24- and 32-bit, either row order."""
from __future__ import annotations

import struct
from dataclasses import dataclass
from pathlib import Path
from typing import Sequence


@dataclass(frozen=True)
class Bitmap:
    width: int
    height: int
    bytes_per_pixel: int
    bottom_up: bool
    pixel_offset: int
    data: bytes

    @classmethod
    def read(cls, path: Path) -> "Bitmap":
        data = path.read_bytes()
        if data[:2] != b"BM":
            raise ValueError(f"{path} is not a bitmap file")
        (pixel_offset,) = struct.unpack_from("<I", data, 10)
        width, height, _planes, bits = struct.unpack_from("<iiHH", data, 18)
        if bits not in (24, 32):
            raise ValueError(f"{path} has {bits} bits a pixel")
        return cls(width, abs(height), bits // 8, height > 0, pixel_offset, data)

    @property
    def size(self) -> tuple[int, int]:
        return self.width, self.height

    def count_colour(self, rect: Sequence[int], rgb: Sequence[int]) -> int:
        """How many pixels of the rectangle (left, top, right, bottom; right
        and bottom exclusive) have exactly that colour (red, green, blue)."""
        left, top, right, bottom = rect
        stride = (self.width * self.bytes_per_pixel + 3) // 4 * 4
        want = bytes((rgb[2], rgb[1], rgb[0]))  # stored blue, green, red
        count = 0
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self.height - 1 - y if self.bottom_up else y
            start = self.pixel_offset + row * stride
            for x in range(max(left, 0), min(right, self.width)):
                at = start + x * self.bytes_per_pixel
                if self.data[at:at + 3] == want:
                    count += 1
        return count
