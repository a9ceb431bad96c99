// The play tick brings the browser to the size the game needs only on
// rectangles that still stand after its settle pause, and gives a browser
// that keeps another size a few tries, then says so and waits for a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "driver/locate_game.h"
#include "platform/status_texts.h"
#include "tests/support/program.h"

namespace gw {
namespace {

constexpr Point kRenderAt{300, 200};
// The browser's frame around a render area of the game's size.
constexpr Size kFittedOuter{kGameArea.width + 2 * test::kBrowserBorder,
                            kGameArea.height + test::kBrowserToolbar + test::kBrowserBorder};

class BrowserSizeTest : public testing::Test {
 public:
  void Open(Size renderSize) { program.OpenGame(practice::GameOptions{}, kRenderAt, renderSize); }
  fake::FakeWindow& Frame() { return fake.desktop.Window(program.Game()->Frame()); }
  fake::FakeWindow& Render() { return fake.desktop.Window(program.Game()->Render()); }
  bool AreaFits() { return Render().rect.Width() == kGameArea.width && Render().rect.Height() == kGameArea.height; }
  int Writes(std::string_view text) const {
    return static_cast<int>(std::count_if(fake.toolkit.infoWrites.begin(), fake.toolkit.infoWrites.end(),
                                          [text](const auto& write) { return write.text == text; }));
  }
  int Moves() { return program.Game()->Game().Stats().moves; }
  // The user (or the system) sets the browser's outer size, and the page
  // follows as the browser lays it out.
  void SetOuter(Size outer) {
    Frame().rect.right = Frame().rect.left + outer.width;
    Frame().rect.bottom = Frame().rect.top + outer.height;
    Frame().onResize(program.Game()->Frame(), outer);
  }

  // At the user's Speed, snoozes off.
  test::Program program{test::Program::SettingsFile({95, 0, 0})};
  fake::FakePlatform& fake = program.fake;
};

// The guard stays silent for a browser that takes its size: one resize,
// then play.
TEST_F(BrowserSizeTest, ABrowserThatTakesItsSizeIsResizedOnceThenPlayed) {
  Open(test::kUnfitRenderSize);
  program.StartStop();
  program.Run(20'000);
  ASSERT_EQ(fake.desktop.resizes.size(), 1u);
  EXPECT_EQ(fake.desktop.resizes[0].second, kFittedOuter);
  EXPECT_EQ(Writes(kResizingStatus), 1);
  EXPECT_EQ(Writes(kBrowserWontResizeStatus), 0);
  EXPECT_GT(Moves(), 0);
}

// Rectangles that change while the tick waits out its settle pause were
// not true when measured: no size is given from them.
TEST_F(BrowserSizeTest, RectanglesThatChangeDuringTheSettlePauseGiveNoSize) {
  // As Wine reports a window just restored: no longer minimised, but still
  // the minimised title bar and an empty render area.
  const auto restoring = [](BrowserSizeTest& t) {
    const Rect frame = t.Frame().rect;
    t.Frame().rect = {frame.left, frame.top, frame.left + 160, frame.top + 24};
    t.Render().rect = {frame.left + 7, frame.top + 24, frame.left + 7, frame.top + 24};
  };
  struct Case {
    const char* what;
    Size restoredTo;      // the browser's outer size once restored
    std::size_t resizes;  // after the restore
  };
  const Case kCases[] = {
      {"restored at the right size", kFittedOuter, 0},
      // Resized once, from the rectangles that stood.
      {"restored at another size", {1000, 760}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    BrowserSizeTest& t = *this;
    Open(kGameArea);
    fake.desktop.resizes.clear();
    fake.toolkit.infoWrites.clear();
    if (!program.Running()) program.StartStop();
    program.Run(3000);
    Frame().minimized = true;
    program.Run(1000);
    const int movesBefore = Moves();
    Frame().minimized = false;
    restoring(t);
    // The next tick comes within 100 ms and waits 500 before it resizes.
    fake.toolkit.At(program.Now() + 300, [&t, &c] { t.SetOuter(c.restoredTo); });
    program.Run(20'000);
    EXPECT_EQ(fake.desktop.resizes.size(), c.resizes);
    for (const auto& [window, size] : fake.desktop.resizes) EXPECT_EQ(size, kFittedOuter);
    EXPECT_EQ(static_cast<std::size_t>(Writes(kResizingStatus)), fake.desktop.resizes.size());
    EXPECT_TRUE(AreaFits());
    EXPECT_GT(Moves(), movesBefore);
  }
}

// A browser that keeps another size whatever it is given gets kResizeTries
// resizes, a status that says so, and no more until its size changes.
TEST_F(BrowserSizeTest, ABrowserThatRefusesItsSizeIsTriedAFewTimes) {
  struct Case {
    const char* what;
    // Given the size asked for and the size it had, what the browser takes.
    std::function<Size(Size asked, Size had)> takes;
    // Takes the size asked for, then goes back to the one it had.
    bool changesBack;
  };
  const Case kCases[] = {
      {"ignores every size (maximised, snapped)", [](Size, Size had) { return had; }, false},
      {"held to a minimum size",
       [](Size asked, Size) {
         return Size{std::max(asked.width, 960), std::max(asked.height, 740)};
       },
       false},
      {"held to a maximum size",
       [](Size asked, Size) {
         return Size{std::min(asked.width, 800), std::min(asked.height, 600)};
       },
       false},
      {"changes back", [](Size asked, Size) { return asked; }, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    test::Program p(test::Program::SettingsFile({95, 0, 0}));
    p.OpenGame(practice::GameOptions{}, kRenderAt, test::kUnfitRenderSize);
    fake::FakeDesktop& desktop = p.fake.desktop;
    const WindowHandle frame = p.Game()->Frame();
    const auto layOut = desktop.Window(frame).onResize;
    auto sizeTo = [&desktop, frame, layOut](Size outer) {
      Rect& r = desktop.Window(frame).rect;
      r.right = r.left + outer.width;
      r.bottom = r.top + outer.height;
      layOut(frame, outer);
    };
    const Rect start = desktop.Window(frame).rect;
    const Size had{static_cast<std::int32_t>(start.Width()), static_cast<std::int32_t>(start.Height())};
    desktop.Window(frame).onResize = [&](WindowHandle, Size asked) {
      sizeTo(c.takes(asked, had));
      if (c.changesBack) p.fake.toolkit.At(p.Now() + 50, [&] { sizeTo(had); });
    };
    p.StartStop();
    p.Run(60'000);
    EXPECT_EQ(desktop.resizes.size(), static_cast<std::size_t>(kResizeTries));
    EXPECT_EQ(p.Info(), kBrowserWontResizeStatus);
    EXPECT_EQ(std::count_if(p.fake.toolkit.infoWrites.begin(), p.fake.toolkit.infoWrites.end(),
                            [](const auto& write) { return write.text == kBrowserWontResizeStatus; }),
              1);
    EXPECT_EQ(p.Game()->Game().Stats().clicks, 0);

    // Its user sizes it (un-maximises it, say), and it takes sizes again:
    // it is tried afresh, and played.
    desktop.Window(frame).onResize = layOut;
    sizeTo({1000, 760});
    p.Run(20'000);
    ASSERT_EQ(desktop.resizes.size(), static_cast<std::size_t>(kResizeTries) + 1);
    EXPECT_EQ(desktop.resizes.back().second, kFittedOuter);
    EXPECT_GT(p.Game()->Game().Stats().moves, 0);
  }
}

}  // namespace
}  // namespace gw
