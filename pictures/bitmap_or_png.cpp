/*
 * Picks a reader from a file's first two bytes. A match with the start of the PNG signature sends
 * the file to the PNG reader once the rest of the signature checks out. "BM" sends it to the
 * bitmap reader through a ByteReader that first replays the two bytes already taken, and anything
 * else is refused. FormatForName picks the written kind from the name's ending alone.
 */
#include "pictures/bitmap_or_png.h"

#include <algorithm>
#include <cctype>

#include "pictures/png_file.h"

namespace gw {

std::variant<Bitmap, std::string> ReadPicture(const ByteReader& read, std::optional<std::uint64_t> available) {
  // Two bytes tell the kinds apart; the bitmap reader is given them again.
  std::string start(2, '\0');
  if (!read(start)) return "neither a Windows bitmap nor a PNG file";
  if (start == kPngSignature.substr(0, 2)) {
    std::string rest(kPngSignature.size() - start.size(), '\0');
    if (!read(rest) || start + rest != kPngSignature) return "not a PNG file";
    return ReadPngAfterSignature(read, available);
  }
  if (start != "BM") return "neither a Windows bitmap nor a PNG file";
  std::size_t replayed = 0;
  // Hands out the two bytes already taken before any new ones. For example, a first request for 14
  // bytes copies 2 and reads 12 from `read`, and every later request copies 0.
  const ByteReader again = [&](std::span<char> into) {
    const std::size_t n = std::min(into.size(), start.size() - replayed);
    std::copy_n(start.data() + replayed, n, into.data());
    replayed += n;
    return n == into.size() || read(into.subspan(n));
  };
  return ReadBitmap(again, available);
}

std::variant<Bitmap, std::string> DecodePicture(std::string_view bytes) {
  // The whole length is known here, so the readers can refuse any claim that reaches past the
  // given bytes.
  return ReadPicture(MemoryReader(bytes), bytes.size());
}

PictureFormat FormatForName(std::string_view path) {
  constexpr std::string_view kPng = ".png";
  if (path.size() < kPng.size()) return PictureFormat::Bitmap;
  const std::string_view ending = path.substr(path.size() - kPng.size());
  const bool png =
      std::ranges::equal(ending, kPng, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return png ? PictureFormat::Png : PictureFormat::Bitmap;
}

}  // namespace gw
