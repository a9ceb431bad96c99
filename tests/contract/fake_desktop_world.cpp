// The desktop contract's world on the in-memory desktop.
#include <map>
#include <memory>

#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_input.h"
#include "tests/contract/desktop_world.h"

namespace gw::contract {
namespace {

// The order is top-left, top-right, bottom-left, bottom-right, which is how QuartersImage indexes
// it and how Quarters() reports it.
constexpr std::array<Colour, 4> kQuarters = {Rgb(200, 30, 40), Rgb(20, 180, 60), Rgb(10, 40, 220), Rgb(250, 240, 100)};
constexpr char kWindowClass[] = "ContractWindow";
constexpr char kRenderClass[] = "ContractRender";
constexpr char kHiddenClass[] = "ContractHidden";

fake::Image QuartersImage(Size size) {
  fake::Image image{size, {}};
  image.pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (std::int32_t y = 0; y < size.height; ++y) {
    for (std::int32_t x = 0; x < size.width; ++x) {
      // The lower half adds 2 to the index and the right half adds 1; in the default 200 x 100
      // window, pixel (100, 50) is the first of the bottom-right quarter, index 3.
      image.pixels.push_back(kQuarters[(y >= size.height / 2 ? 2 : 0) + (x >= size.width / 2 ? 1 : 0)]);
    }
  }
  return image;
}

class FakeDesktopWorld final : public DesktopWorld {
 public:
  WindowManager& Windows() override { return desktop_; }
  ScreenReader& Screen() override { return desktop_; }
  PointerInput& Pointer() override { return pointer_; }
  KeyInput& Keys() override { return keys_; }

  WindowHandle Open(const WindowPlan& plan) override {
    // One image is shared by the window and its render child, so both show the same quarters; the
    // shared pointer captured in each content function keeps the image alive as long as either
    // function exists.
    const auto image = std::make_shared<const fake::Image>(
        QuartersImage({static_cast<std::int32_t>(plan.outer.Width()), static_cast<std::int32_t>(plan.outer.Height())}));
    fake::FakeWindow window;
    window.title = plan.title;
    window.className = kWindowClass;
    window.rect = plan.outer;
    window.content = [image] { return image.get(); };
    const WindowHandle handle = desktop_.Create(window);
    if (plan.renderChild) {
      fake::FakeWindow hidden;
      hidden.className = kHiddenClass;
      hidden.parent = handle;
      hidden.rect = {plan.outer.left, plan.outer.top, plan.outer.left + 1, plan.outer.top + 1};
      hidden.visible = false;
      desktop_.Create(hidden);
      // The render child reuses the frame's description, rect and image included, so it fills the
      // window exactly; only its title, class and parent change.
      window.title.clear();
      window.className = kRenderClass;
      window.parent = handle;
      // Only windows opened with a render child are recorded, so RenderChild on any other window
      // throws from map::at.
      renderChildren_[handle] = desktop_.Create(window);
    }
    return handle;
  }
  WindowHandle RenderChild(WindowHandle window) override { return renderChildren_.at(window); }
  void Close(WindowHandle window) override { desktop_.Close(window); }
  // Minimizing and showing only set the fake window's flags directly.
  void SetMinimized(WindowHandle window, bool minimized) override { desktop_.Window(window).minimized = minimized; }
  void SetShown(WindowHandle window, bool shown) override { desktop_.Window(window).visible = shown; }
  void HoldControl(bool down) override { keys_.controlDown = down; }

  std::string WindowClass() override { return kWindowClass; }
  std::string RenderClass() override { return kRenderClass; }
  std::array<Colour, 4> Quarters() override { return kQuarters; }
  // The fake desktop changes synchronously, so a single check is the whole wait.
  bool Eventually(const std::function<bool()>& done) override { return done(); }

 private:
  fake::FakeDesktop desktop_;
  // Declared before pointer_, which is built from desktop_ and clock_; members are initialised in
  // declaration order, so this order is needed.
  fake::FakeClock clock_;
  fake::FakePointer pointer_{desktop_, clock_};
  fake::FakeKeys keys_;
  std::map<WindowHandle, WindowHandle> renderChildren_;
};

}  // namespace

// Always returns a world, so the fake side never skips a test.
std::unique_ptr<DesktopWorld> MakeDesktopWorld() { return std::make_unique<FakeDesktopWorld>(); }

}  // namespace gw::contract
