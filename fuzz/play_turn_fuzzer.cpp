// The whole play turn on any screen: a screen up to 1200 x 800 pixels, any
// pixels in the game area, its origin anywhere (on the screen, half off it,
// on a monitor left of or above the primary one, next to the 32-bit limits),
// any Speed, any random draws, play stopped at any moment, optionally a
// second turn whose screen copy fails, and optionally the user holding a
// mouse button throughout.
//
// Input (fields past the end read as zero):
//   u16 screen width (mod 1201), u16 screen height (mod 801);
//   origin x, then origin y: a byte choosing the neighbourhood, a u32 within it;
//   a byte of Speed (mod 101); a u16 of milliseconds into the first turn at
//   which play stops (mod 13000); a byte of switches (see Switch);
//   8 random draws, a u32 each;
//   a u16 count of painted pixels (mod 1024), each a u16 dx (mod 848), a u16
//   dy (mod 600) and red, green, blue;
//   the rest: the game area's other pixels, three bytes each, repeated.
//
// Checked at every click and after every turn: a click is made only while
// play runs and the user holds no button, at a single point inside the game area at the origin and on the
// screen; a turn clicks at most twice, never after a failed screen copy, and
// gives the pointer back; no turn outlasts its longest sequence of waits;
// lblInfo is never left bold.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "driver/game_identity.h"
#include "engine/game_area.h"
#include "engine/play_turn.h"
#include "engine/waits.h"
#include "fuzz/fuzz_input.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/pointer_forwarder.h"
#include "platform/monitors.h"
#include "platform/ticks.h"

namespace gw::fuzz {
namespace {

constexpr Size kLargestScreen{1200, 800};
constexpr std::int32_t kLatestStopMs = 13000;
constexpr int kMostPaintedPixels = 1024;
constexpr int kMostClicksPerTurn = 2;
// A swap at Speed 0 (turn delay D < 3000): D / 2, D + 100, D + 50, D + 1000.
constexpr std::int32_t kLongestTurnMs = 1500 + 3099 + 3049 + 3999;

enum Switch : std::uint8_t { kStoppedFromTheStart = 1, kSecondTurn = 2, kSecondCopyFails = 4, kUserHoldsButton = 8 };

std::int32_t Coordinate(FuzzInput& input) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::uint8_t neighbourhood = input.Byte();
  const std::uint32_t value = input.U32();
  switch (neighbourhood % 4) {
    case 0:  // on the screen, across one of its edges, or beside it
      return static_cast<std::int32_t>(value % 4000) - 1500;
    case 1:
      return kMin + static_cast<std::int32_t>(value % 4096);
    case 2:
      return kMax - static_cast<std::int32_t>(value % 4096);
    default:
      return static_cast<std::int32_t>(value);
  }
}

std::int32_t Clamped(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

// The game area at the origin, as far as 32-bit coordinates reach.
Rect GameAreaAt(Point origin) {
  return {origin.x, origin.y, Clamped(std::int64_t{origin.x} + kGameArea.width),
          Clamped(std::int64_t{origin.y} + kGameArea.height)};
}

// Where a click may land: the game area's part on the screen.
Rect ClickableArea(Point origin, Size screen) {
  const Rect area = GameAreaAt(origin);
  const Rect clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen.width),
                     std::min(area.bottom, screen.height)};
  return clipped.Empty() ? Rect{} : clipped;
}

class InputRandom final : public RandomSource {
 public:
  explicit InputRandom(FuzzInput& input) {
    for (float& draw : draws_) draw = UniformRandom::ToUnit(input.U32());
  }
  void Seed(std::uint64_t) override {}
  float Next() override { return draws_[next_++ % draws_.size()]; }

 private:
  std::array<float, 8> draws_{};
  std::size_t next_ = 0;
};

fake::Image GamePicture(FuzzInput& input) {
  fake::Image picture{kGameArea, std::vector<Colour>(static_cast<std::size_t>(kGameArea.width) * kGameArea.height)};
  struct Painted {
    Point at;
    Colour colour;
  };
  std::vector<Painted> painted(input.U16() % kMostPaintedPixels);
  for (Painted& p : painted) {
    p.at.x = input.U16() % kGameArea.width;
    p.at.y = input.U16() % kGameArea.height;
    const std::uint8_t red = input.Byte();
    const std::uint8_t green = input.Byte();
    p.colour = Rgb(red, green, input.Byte());
  }
  // The bytes repeat every rest.size() pixels: one period is worked out, then
  // the filled part is doubled until the picture is full.
  const std::string_view rest = input.Rest();
  std::vector<Colour>& pixels = picture.pixels;
  const std::size_t period = std::min(rest.size(), pixels.size());
  for (std::size_t i = 0; i < period; ++i) {
    auto channel = [&](std::size_t c) { return static_cast<std::uint8_t>(rest[(3 * i + c) % rest.size()]); };
    pixels[i] = Rgb(channel(0), channel(1), channel(2));
  }
  for (std::size_t filled = period; period > 0 && filled < pixels.size();) {
    const std::size_t more = std::min(filled, pixels.size() - filled);
    std::copy_n(pixels.begin(), more, pixels.begin() + static_cast<std::ptrdiff_t>(filled));
    filled += more;
  }
  for (const Painted& p : painted)
    picture.pixels[static_cast<std::size_t>(p.at.y) * kGameArea.width + p.at.x] = p.colour;
  return picture;
}

// The pointer as the turn sees it, checking every click against the rules.
class CheckedPointer final : public fake::PointerForwarder {
 public:
  CheckedPointer(fake::FakePointer& pointer, Toolkit& toolkit, Rect clickable)
      : PointerForwarder(pointer), pointer_(pointer), toolkit_(toolkit), clickable_(clickable) {}

  void MoveCursor(Point p) override {
    GW_FUZZ_CHECK(!pressed_);
    pointer_.MoveCursor(p);
  }
  void PressLeftButton() override {
    GW_FUZZ_CHECK(IsRunning(toolkit_));
    GW_FUZZ_CHECK(!pointer_.userHoldsButton);
    GW_FUZZ_CHECK(clickable_.Contains(pointer_.position));
    GW_FUZZ_CHECK(++clicksThisTurn <= kMostClicksPerTurn);
    pressed_ = true;
    pointer_.PressLeftButton();
  }
  void ReleaseLeftButton() override {
    GW_FUZZ_CHECK(pressed_);
    pressed_ = false;
    pointer_.ReleaseLeftButton();
  }

  int clicksThisTurn = 0;

 private:
  fake::FakePointer& pointer_;
  Toolkit& toolkit_;
  Rect clickable_;
  bool pressed_ = false;
};

struct Case {
  Size screen;
  Point origin;
  int speed;
  std::int32_t stopAfterMs;
  std::uint8_t switches;
};

void PlayTurns(const Case& c, InputRandom& random, const fake::Image& picture) {
  fake::FakePlatform fake;
  fake.desktop.SetScreenSize(c.screen);
  fake::FakeWindow render;
  render.className = kRenderAreaClass;
  render.rect = GameAreaAt(c.origin);
  render.content = [&picture] { return &picture; };
  const WindowHandle renderWindow = fake.desktop.Create(render);
  // No browser around it: the render window stands as its own top-level window.
  const LocatedGame game{renderWindow, renderWindow, render.rect,
                         MonitorHolding(fake.desktop.Monitors(), render.rect).value_or(Monitor{})};

  CheckedPointer pointer(fake.pointer, fake.toolkit, ClickableArea(c.origin, c.screen));
  const Platform api{fake.desktop, fake.desktop, pointer, fake.keys, fake.clock, fake.toolkit, fake.files};
  // The system keeps the user's pointer on the screen, whatever its size.
  fake.pointer.position = {c.screen.width / 2, c.screen.height / 2};
  const Point userPointer = fake.pointer.position;
  fake.pointer.userHoldsButton = (c.switches & kUserHoldsButton) != 0;
  fake.SetRunning((c.switches & kStoppedFromTheStart) == 0);
  fake.toolkit.At(TickAfter(fake.clock.Now(), c.stopAfterMs), [&fake] { fake.SetRunning(false); });

  ScreenCopy picBack;
  PlayMemory memory;
  const int turns = (c.switches & kSecondTurn) != 0 ? 2 : 1;
  for (int turn = 1; turn <= turns; ++turn) {
    const bool copyFails = turn == 2 && (c.switches & kSecondCopyFails) != 0;
    if (copyFails) fake.desktop.failCopies = 1;
    pointer.clicksThisTurn = 0;
    const std::int32_t start = fake.clock.Now();
    PlayTurn(api, random, picBack, memory, game, c.speed);
    GW_FUZZ_CHECK(TicksUntil(fake.clock.Now(), start) <= kLongestTurnMs);
    GW_FUZZ_CHECK(fake.pointer.position == userPointer);
    GW_FUZZ_CHECK(!fake.toolkit.LabelBold(Label::lblInfo));
    if (copyFails) GW_FUZZ_CHECK(pointer.clicksThisTurn == 0);
  }
}

}  // namespace
}  // namespace gw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gw::fuzz;
  FuzzInput input(data, size);
  Case c{};
  c.screen.width = input.U16() % (kLargestScreen.width + 1);
  c.screen.height = input.U16() % (kLargestScreen.height + 1);
  c.origin.x = Coordinate(input);
  c.origin.y = Coordinate(input);
  c.speed = input.Byte() % 101;
  c.stopAfterMs = input.U16() % kLatestStopMs;
  c.switches = input.Byte();
  InputRandom random(input);
  const gw::fake::Image picture = GamePicture(input);
  PlayTurns(c, random, picture);
  return 0;
}
