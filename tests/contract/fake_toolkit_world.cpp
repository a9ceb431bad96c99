// The toolkit contract's world: the fake toolkit on its virtual clock.
#include <memory>

#include "platform/fake/fake_toolkit.h"
#include "tests/contract/toolkit_world.h"

namespace gw::contract {
namespace {

// ToolkitWorld on the fake toolkit, which runs on a fake clock owned by the world, so Now() and
// the timers follow virtual time.
class FakeToolkitWorld final : public ToolkitWorld {
 public:
  Toolkit& Window() override { return toolkit_; }
  void SetEvents(WindowEvents* events) override { toolkit_.SetEvents(events); }
  void Choose(MenuItem item) override { toolkit_.ChooseMenu(item); }
  // A hidden item gives nothing and a shown one gives its caption, which is how the contract tells
  // that an item is out of its menu.
  std::optional<std::string> ShownCaption(MenuItem item) override {
    if (!toolkit_.MenuVisible(item)) return std::nullopt;
    return toolkit_.MenuCaption(item);
  }
  std::string ShownLabelText(Label label) override { return toolkit_.LabelText(label); }
  std::int32_t Now() override { return clock_.Now(); }

 private:
  fake::FakeClock clock_;
  // Built after clock_ and bound to it, so clock_ must stay declared first.
  fake::FakeToolkit toolkit_{clock_};
};

}  // namespace

std::unique_ptr<ToolkitWorld> MakeToolkitWorld() { return std::make_unique<FakeToolkitWorld>(); }

}  // namespace gw::contract
