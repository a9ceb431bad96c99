#pragma once
// A picture file of either kind the inspect tool reads, told apart by its
// first bytes, never by its name; a file written is of the kind its name says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "pictures/bitmap_file.h"

namespace gw {

// As ReadBitmap, for a Windows bitmap or a PNG file.
std::variant<Bitmap, std::string> ReadPicture(const ByteReader& read, std::optional<std::uint64_t> available);

// The picture in a file's bytes, or why it cannot be read.
std::variant<Bitmap, std::string> DecodePicture(std::string_view bytes);

enum class PictureFormat { Bitmap, Png };

// The kind of file a picture is written as: PNG for a name ending in ".png"
// (any letter case), a bitmap otherwise.
PictureFormat FormatForName(std::string_view path);

}  // namespace gw
