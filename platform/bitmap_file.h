#pragma once
// Windows bitmap files (.bmp), 24 or 32 bits per pixel, as the snapshot
// writes them and the inspect tool reads them.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/geometry.h"

namespace gw {

struct Bitmap {
  Size size;
  std::vector<Colour> pixels;  // row by row from the top, 0x00BBGGRR
};

// The picture in a file's bytes, or why it cannot be read.
std::variant<Bitmap, std::string> DecodeBitmap(std::string_view bytes);

// A bottom-up 24-bit bitmap file of the picture.
std::string EncodeBitmap(const Bitmap& bitmap);

}  // namespace gw
