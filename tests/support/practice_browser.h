#pragma once
// The practice game in a browser window on the fake desktop: the game's
// title, a toolbar of fixed height, and a render child of the browser's class
// that shows the page 1:1 and passes its clicks to the game. Resizing the
// browser resizes the child by the same amount, as a browser lays out its page.
#include <cstdint>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_desktop.h"
#include "practice_game/page_image.h"
#include "practice_game/practice_game.h"

namespace gw::test {

// The browser's frame around its render area: tabs and address bar above,
// a thin border on the other three sides.
inline constexpr std::int32_t kBrowserToolbar = 72;
inline constexpr std::int32_t kBrowserBorder = 7;
// A render area that is not the game's size, so the program must resize first.
inline constexpr Size kUnfitRenderSize{912, 655};

class PracticeBrowser {
 public:
  // Opens the browser with its render area's top-left corner at `renderAt`.
  PracticeBrowser(fake::FakeDesktop& desktop, fake::FakeClock& clock, practice::GameOptions options,
                  Point renderAt = {40, 120}, Size renderSize = kUnfitRenderSize);
  // Closes the browser window if it is still open.
  ~PracticeBrowser();
  PracticeBrowser(const PracticeBrowser&) = delete;
  PracticeBrowser& operator=(const PracticeBrowser&) = delete;

  WindowHandle Frame() const { return frame_; }
  WindowHandle Render() const { return render_; }
  bool IsOpen() const { return desktop_.Exists(frame_); }
  void Close();

  // The game with its clock brought up to the fake clock.
  const practice::PracticeGame& Game();
  // How many times the page was drawn afresh.
  int Renders() const { return renders_; }

 private:
  void CatchUp();
  const fake::Image* Paint();
  void Click(Point page);
  void LayOut(Size outer);

  fake::FakeDesktop& desktop_;
  fake::FakeClock& clock_;
  practice::PracticeGame game_;
  std::uint32_t gameTime_;    // the fake clock's reading the game was last brought to
  practice::PageImage page_;  // drawn over at each change, not made anew
  fake::Image image_;
  bool stale_ = true;
  int renders_ = 0;
  WindowHandle frame_ = 0;
  WindowHandle render_ = 0;
};

}  // namespace gw::test
