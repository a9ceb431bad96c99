// The bitmap reader of gemwright-inspect on any bytes, and what the tool then
// does with a picture it could read: the placement of the game area, the
// screen checks, the board and the move at an origin, the text and JSON
// reports and the annotated copy. The input begins with the origin (two
// 32-bit words, any value) and a byte whose lowest bit asks for the annotated
// copy; the rest is the file.
//
// A file is either refused with a reason or gives a picture whose pixel count
// matches its size; the picture survives writing and reading back; an origin
// the tool accepts never leads to a fault, an overflow or a mark outside the
// picture, and the annotated copy reads back at the picture's size.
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

void CheckAnnotated(const ScreenCopy& copy, const inspect::Report& report, Size size) {
  std::string file;
  const bool written = inspect::WriteAnnotated(copy, inspect::Annotate(size, report), [&](std::string_view bytes) {
    file += bytes;
    return true;
  });
  GW_FUZZ_CHECK(written);
  auto reread = DecodeBitmap(file);
  GW_FUZZ_CHECK(std::holds_alternative<Bitmap>(reread) && std::get<Bitmap>(reread).size == size);
}

void CheckPicture(const Bitmap& picture, Point origin, bool annotate) {
  const Size size = picture.size;
  GW_FUZZ_CHECK(size.width > 0 && size.height > 0);
  GW_FUZZ_CHECK(picture.pixels.size() == static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (const Colour pixel : picture.pixels) GW_FUZZ_CHECK((static_cast<std::uint32_t>(pixel) >> 24) == 0);

  auto again = DecodeBitmap(EncodeBitmap(picture));
  const Bitmap* reread = std::get_if<Bitmap>(&again);
  GW_FUZZ_CHECK(reread != nullptr && reread->size == size && reread->pixels == picture.pixels);

  ScreenCopy copy;
  copy.Assign(size, picture.pixels);
  const inspect::Placement placement = inspect::PlaceGameArea(copy.Area(), origin);
  if (placement == inspect::Placement::Outside) return;  // the tool refuses it
  const inspect::Report report = inspect::Inspect(copy, origin);
  GW_FUZZ_CHECK(report.partlyOutside == (placement == inspect::Placement::PartlyOutside));
  GW_FUZZ_CHECK(!inspect::FormatText(report).empty());
  GW_FUZZ_CHECK(!inspect::FormatJson(report).empty());
  if (annotate) CheckAnnotated(copy, report, size);
}

}  // namespace
}  // namespace gw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gw::fuzz::FuzzInput input(data, size);
  const auto x = static_cast<std::int32_t>(input.U32());
  const auto y = static_cast<std::int32_t>(input.U32());
  const bool annotate = (input.Byte() & 1) != 0;
  const std::string_view file = input.Rest();
  auto decoded = gw::DecodeBitmap(file);
  if (const auto* picture = std::get_if<gw::Bitmap>(&decoded)) {
    gw::fuzz::CheckPicture(*picture, {x, y}, annotate);
  } else {
    GW_FUZZ_CHECK(!std::get<std::string>(decoded).empty());
  }
  return 0;
}
