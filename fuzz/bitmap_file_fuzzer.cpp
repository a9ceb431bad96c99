// The bitmap reader of gemwright-inspect on any bytes, and what the tool then
// does with a picture it could read: the screen checks, the board and the
// move at an origin, the text and JSON reports and the annotated copy. The
// origin comes from the file header's two reserved words (signed), which no
// reader looks at, so that the fuzzer can move the game area over the picture.
//
// A file is either refused with a reason or gives a picture whose pixel count
// matches its size; the picture survives writing and reading back; nothing
// after that faults or draws outside the picture.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/screen_copy.h"
#include "fuzz/fuzz_input.h"
#include "platform/bitmap_file.h"
#include "tools/inspect/annotate.h"
#include "tools/inspect/report.h"

namespace gw::fuzz {
namespace {

// "BM" and the file size come before the reserved words.
constexpr int kReservedAt = 6;

Point OriginIn(std::string_view file) {
  FuzzInput header(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  for (int i = 0; i < kReservedAt; ++i) header.Byte();
  const auto x = static_cast<std::int16_t>(header.U16());
  const auto y = static_cast<std::int16_t>(header.U16());
  return {x, y};
}

void CheckPicture(std::string_view file, Bitmap& picture) {
  const Size size = picture.size;
  GW_FUZZ_CHECK(size.width > 0 && size.height > 0);
  GW_FUZZ_CHECK(picture.pixels.size() == static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (const Colour pixel : picture.pixels) GW_FUZZ_CHECK((static_cast<std::uint32_t>(pixel) >> 24) == 0);

  auto again = DecodeBitmap(EncodeBitmap(picture));
  const Bitmap* reread = std::get_if<Bitmap>(&again);
  GW_FUZZ_CHECK(reread != nullptr && reread->size == size && reread->pixels == picture.pixels);

  const Point origin = OriginIn(file);
  ScreenCopy copy;
  copy.Assign(size, picture.pixels);
  const inspect::Report report = inspect::Inspect(copy, origin);
  GW_FUZZ_CHECK(!inspect::FormatText(report).empty());
  GW_FUZZ_CHECK(!inspect::FormatJson(report).empty());
  inspect::Annotate(picture, report);
  GW_FUZZ_CHECK(picture.size == size);
  GW_FUZZ_CHECK(picture.pixels.size() == static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
}

}  // namespace
}  // namespace gw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  auto decoded = gw::DecodeBitmap(file);
  if (auto* picture = std::get_if<gw::Bitmap>(&decoded)) {
    gw::fuzz::CheckPicture(file, *picture);
  } else {
    GW_FUZZ_CHECK(!std::get<std::string>(decoded).empty());
  }
  return 0;
}
