#pragma once
// A browser window on the fake desktop whose render child shows a picture
// the test paints, pixel by pixel, at game-relative offsets.
#include <algorithm>
#include <memory>

#include "driver/game_identity.h"
#include "engine/game_area.h"
#include "engine/screen_checks.h"
#include "platform/fake/fake_platform.h"
#include "platform/monitors.h"

namespace gw::test {

class GamePage {
 public:
  GamePage(fake::FakeDesktop& desktop, Point origin, Colour fill = Rgb(10, 10, 10)) : desktop_(&desktop) {
    image_->size = kGameArea;
    image_->pixels.assign(static_cast<std::size_t>(kGameArea.width) * kGameArea.height, fill);
    fake::FakeWindow frame;
    frame.title = kGameWindowTitles[0];
    frame.className = "Chrome_WidgetWin_1";
    frame.rect = {origin.x - 8, origin.y - 80, origin.x + kGameArea.width + 8, origin.y + kGameArea.height + 8};
    browser = desktop.Create(frame);
    fake::FakeWindow child;
    child.className = kRenderAreaClass;
    child.parent = browser;
    child.rect = {origin.x, origin.y, origin.x + kGameArea.width, origin.y + kGameArea.height};
    child.content = [image = image_] { return image.get(); };
    render = desktop.Create(child);
    area_ = child.rect;
  }

  // The game as the play tick finds it on this page, on the monitor that
  // holds it (none when no monitor does).
  LocatedGame Found() const {
    return {browser, render, area_, MonitorHolding(desktop_->Monitors(), area_).value_or(Monitor{})};
  }

  void Set(Point offset, Colour colour) {
    image_->pixels[static_cast<std::size_t>(offset.y) * kGameArea.width + offset.x] = colour;
  }
  void Fill(Colour colour) { std::fill(image_->pixels.begin(), image_->pixels.end(), colour); }

  // Paints the reference colours of a screen check at its two sample points.
  void Show(const ScreenCheck& check) {
    Set(check.first.offset, check.first.reference);
    Set(check.second.offset, check.second.reference);
  }

  WindowHandle browser = 0;
  WindowHandle render = 0;

 private:
  fake::FakeDesktop* desktop_;
  Rect area_;
  std::shared_ptr<fake::Image> image_ = std::make_shared<fake::Image>();
};

}  // namespace gw::test
