// The picture reader of gemwright-inspect (bitmap or PNG) on any bytes, and
// what the tool then does with a picture it could read: the placement of the
// game area, the screen checks, the board and the move at an origin, the
// search for the game, the text and JSON reports and the annotated copy. The
// input begins with the origin (two 32-bit words, any value) and a byte of
// switches (1: the annotated copy, 2: as PNG, 4: the search); the rest is the file.
//
// A file is either refused with a reason or gives a picture whose pixel count
// matches its size; the picture survives writing and reading back in both
// formats; an origin the tool accepts never leads to a fault, an overflow or
// a mark outside the picture, and the annotated copy reads back at the
// picture's size; every place the search finds shows its screen's two points
// on the picture, and the places come strongest first.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/screen_copy.h"
#include "fuzz/fuzz_input.h"
#include "pictures/bitmap_or_png.h"
#include "pictures/png_file.h"
#include "tools/inspect/annotate.h"
#include "tools/inspect/game_search.h"
#include "tools/inspect/report.h"

namespace gw::fuzz {
namespace {

struct Switches {
  bool annotate;
  PictureFormat format;
  bool search;
};

// A PNG file inflates a few bytes into any number of pixels; those beyond
// this (up to the tool's limit, which the unit tests cover) would only slow
// the runs down past their time limit.
constexpr std::uint64_t kMaxFuzzedPixels = std::uint64_t{1} << 20;

bool DeclaresHugePng(std::string_view file) {
  if (!file.starts_with(kPngSignature) || file.size() < 24) return false;
  auto field = [&](std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(file[at + i]);
    return v;
  };
  return field(16) * field(20) > kMaxFuzzedPixels;
}

void CheckAnnotated(const ScreenCopy& copy, const inspect::Report& report, Size size, PictureFormat format) {
  std::string file;
  const inspect::Marks marks = inspect::Annotate(size, report);
  const bool written = inspect::AnnotatedContent(copy, marks, format)([&](std::string_view bytes) {
    file += bytes;
    return true;
  });
  GW_FUZZ_CHECK(written);
  auto reread = DecodePicture(file);
  GW_FUZZ_CHECK(std::holds_alternative<Bitmap>(reread) && std::get<Bitmap>(reread).size == size);
}

void CheckSearch(const ScreenCopy& copy) {
  const std::vector<inspect::Fit> places = inspect::FindGame(copy).places;
  for (std::size_t i = 1; i < places.size(); ++i) GW_FUZZ_CHECK(places[i - 1].evidence >= places[i].evidence);
  for (const inspect::Fit& fit : places) {
    const ScreenCheck& check = *fit.decision.check;
    GW_FUZZ_CHECK(check.action != CheckAction::Gate || fit.decision.boardVisible);
    for (const SamplePoint& point : {check.first, check.second}) {
      GW_FUZZ_CHECK(copy.Area().Contains({fit.origin.x + point.offset.x, fit.origin.y + point.offset.y}));
    }
    GW_FUZZ_CHECK(inspect::PlaceGameArea(copy.Area(), fit.origin) != inspect::Placement::Outside);
  }
}

void CheckPicture(const Bitmap& picture, Point origin, Switches switches) {
  const Size size = picture.size;
  GW_FUZZ_CHECK(size.width > 0 && size.height > 0);
  GW_FUZZ_CHECK(picture.pixels.size() == static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (const Colour pixel : picture.pixels) GW_FUZZ_CHECK((static_cast<std::uint32_t>(pixel) >> 24) == 0);

  for (const std::string& file : {EncodeBitmap(picture), EncodePng(picture)}) {
    auto again = DecodePicture(file);
    const Bitmap* reread = std::get_if<Bitmap>(&again);
    GW_FUZZ_CHECK(reread != nullptr && reread->size == size && reread->pixels == picture.pixels);
  }

  ScreenCopy copy;
  copy.Assign(size, picture.pixels);
  if (switches.search) CheckSearch(copy);
  const inspect::Placement placement = inspect::PlaceGameArea(copy.Area(), origin);
  if (placement == inspect::Placement::Outside) return;  // the tool refuses it
  const inspect::Report report = inspect::Inspect(copy, origin);
  GW_FUZZ_CHECK(report.partlyOutside == (placement == inspect::Placement::PartlyOutside));
  GW_FUZZ_CHECK(!inspect::FormatText(report).empty());
  GW_FUZZ_CHECK(!inspect::FormatJson(report).empty());
  if (switches.annotate) CheckAnnotated(copy, report, size, switches.format);
}

}  // namespace
}  // namespace gw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gw::fuzz::FuzzInput input(data, size);
  const auto x = static_cast<std::int32_t>(input.U32());
  const auto y = static_cast<std::int32_t>(input.U32());
  const std::uint8_t bits = input.Byte();
  const gw::fuzz::Switches switches{
      (bits & 1) != 0, (bits & 2) != 0 ? gw::PictureFormat::Png : gw::PictureFormat::Bitmap, (bits & 4) != 0};
  const std::string_view file = input.Rest();
  if (gw::fuzz::DeclaresHugePng(file)) return 0;
  auto decoded = gw::DecodePicture(file);
  if (const auto* picture = std::get_if<gw::Bitmap>(&decoded)) {
    gw::fuzz::CheckPicture(*picture, {x, y}, switches);
  } else {
    GW_FUZZ_CHECK(!std::get<std::string>(decoded).empty());
  }
  return 0;
}
