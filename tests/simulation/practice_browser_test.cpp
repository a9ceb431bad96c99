// The practice game's fake browser: found as the program looks for it, its
// render child laid out under a fixed toolbar, the page the renderer draws,
// drawn afresh only when the game changed, clicks to the game, and the game's
// time kept by the fake clock.
#include <gtest/gtest.h>

#include "driver/game_identity.h"
#include "platform/fake/fake_platform.h"
#include "practice_game/dialogues.h"
#include "practice_game/page_layout.h"
#include "practice_game/render_page.h"
#include "tests/support/game_page.h"
#include "tests/support/practice_browser.h"

namespace gw::test {
namespace {

constexpr Point kRenderAt{120, 150};

class PracticeBrowserTest : public testing::Test {
 protected:
  Rect RenderRect() { return fake.desktop.Window(browser.Render()).rect; }
  Rect FrameRect() { return fake.desktop.Window(browser.Frame()).rect; }
  // The screen as a turn copies it: the render area's first 848 x 600 pixels.
  std::vector<Colour> CopyPage() {
    const Rect r = RenderRect();
    std::vector<Colour> pixels(static_cast<std::size_t>(kGameArea.width * kGameArea.height));
    EXPECT_TRUE(fake.desktop.CopyScreen({r.left, r.top, r.left + kGameArea.width, r.top + kGameArea.height}, pixels));
    return pixels;
  }
  void ClickPage(Point page) { fake.desktop.ClickAt({RenderRect().left + page.x, RenderRect().top + page.y}); }
  static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  fake::FakePlatform fake;
  PracticeBrowser browser{fake.desktop, fake.clock, {7, 0.0, std::nullopt}, kRenderAt};
};

TEST_F(PracticeBrowserTest, FoundByTitleWithItsRenderChildAtAnUnfitSize) {
  const WindowHandle frame = fake.desktop.FindTopLevelWindow(kGameWindowTitles[0]);
  EXPECT_EQ(frame, browser.Frame());
  EXPECT_EQ(fake.desktop.FindChildWindow(frame, kRenderAreaClass), browser.Render());
  EXPECT_EQ(RenderRect(), (Rect{kRenderAt.x, kRenderAt.y, kRenderAt.x + kUnfitRenderSize.width,
                                kRenderAt.y + kUnfitRenderSize.height}));
}

TEST_F(PracticeBrowserTest, AResizeChangesTheRenderAreaByTheSameAmountUnderAFixedToolbar) {
  struct Case {
    Size change;
  };
  for (const Case c : {Case{{-64, -55}}, Case{{30, 12}}, Case{{0, -1}}}) {
    const Rect frame = FrameRect();
    const Rect render = RenderRect();
    fake.desktop.ResizeWindow(browser.Frame(), {static_cast<std::int32_t>(frame.Width()) + c.change.width,
                                                static_cast<std::int32_t>(frame.Height()) + c.change.height});
    EXPECT_EQ(RenderRect().Width(), render.Width() + c.change.width);
    EXPECT_EQ(RenderRect().Height(), render.Height() + c.change.height);
    EXPECT_EQ(RenderRect().left, render.left);
    EXPECT_EQ(RenderRect().top - FrameRect().top, kBrowserToolbar);
  }
}

TEST_F(PracticeBrowserTest, ShowsTheRenderersPageAndDrawsItAfreshOnlyWhenTheGameChanged) {
  EXPECT_EQ(CopyPage(), practice::RenderPage(browser.Game().Page()).Pixels());
  CopyPage();
  EXPECT_EQ(browser.Renders(), 1);
  // The game opens on its new-game screen; a click on its button starts a game.
  ClickPage(Centre(practice::ButtonOfRow(practice::kNewGameRow)));
  EXPECT_EQ(browser.Game().Stats().dialoguesDismissed, 1);
  EXPECT_EQ(browser.Game().Page().row, practice::kBoardRow);
  EXPECT_EQ(CopyPage(), practice::RenderPage(browser.Game().Page()).Pixels());
  EXPECT_EQ(browser.Renders(), 2);
  // Beyond the page's 848 x 600 pixels the render area shows a blank page.
  std::vector<Colour> beyond(1);
  const Rect r = RenderRect();
  const Point right{r.left + kGameArea.width, r.top};
  ASSERT_TRUE(fake.desktop.CopyScreen({right.x, right.y, right.x + 1, right.y + 1}, beyond));
  EXPECT_EQ(beyond[0], Rgb(240, 240, 240));
}

TEST_F(PracticeBrowserTest, TheGamesTimeIsTheFakeClocks) {
  ClickPage(Centre(practice::ButtonOfRow(practice::kNewGameRow)));
  ClickPage(Centre(practice::kPauseButton));
  ASSERT_EQ(browser.Game().Page().row, practice::kPausedRow);
  CopyPage();
  fake.clock.Advance(practice::kPausedMilliseconds - 1);
  EXPECT_EQ(CopyPage(), practice::RenderPage(browser.Game().Page()).Pixels());
  EXPECT_EQ(browser.Game().Page().row, practice::kPausedRow);
  const int renders = browser.Renders();
  fake.clock.Advance(1);  // the pause screen lifts by itself: the page changes without a click
  EXPECT_EQ(browser.Game().Page().row, practice::kBoardRow);
  EXPECT_EQ(CopyPage(), practice::RenderPage(browser.Game().Page()).Pixels());
  EXPECT_EQ(browser.Renders(), renders + 1);
}

TEST_F(PracticeBrowserTest, ClosedItIsGoneWithItsChild) {
  const WindowHandle render = browser.Render();
  browser.Close();
  EXPECT_FALSE(browser.IsOpen());
  EXPECT_FALSE(fake.desktop.Exists(render));
  EXPECT_EQ(fake.desktop.FindTopLevelWindow(kGameWindowTitles[0]), 0u);
}

}  // namespace
}  // namespace gw::test
