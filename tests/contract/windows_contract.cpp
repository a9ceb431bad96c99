// Finding, measuring and resizing other programs' windows, as the play tick
// does with the browser and its render child.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/contract/contract_test.h"

namespace gw::contract {
namespace {

// Windows opened bottom to top, the titles searched in their order, and the
// window found: its index among those opened, or none.
struct LookupCase {
  const char* name;
  std::vector<std::string> opened;
  std::vector<std::string_view> searched;
  std::optional<std::size_t> found;
  bool closeTopmost = false;  // the last window opened is closed before the search
};
// Gives googletest the case's name to print in place of the struct's raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

const std::string kChrome = "Jewels | Test page - Google Chrome";
// Second choice is opened twice, at indexes 0 and 2, so index 2 is the higher of the two.
const std::vector<std::string> kChoices = {"Jewels | Second choice", "Jewels | First choice", "Jewels | Second choice"};

// In EarlierTitleBeforeHigherWindow the search reaches First choice (index 1) before Second
// choice, so index 1 is found even though index 2 lies above it. With only Second choice searched,
// the topmost of its two windows, index 2, is found.
const LookupCase kLookupCases[] = {
    {"ExactTitle", {kChrome}, {kChrome}, 0},
    {"NotAPrefix", {kChrome}, {"Jewels | Test page"}, std::nullopt},
    {"NotALongerTitle", {kChrome}, {"Jewels | Test page - Google Chrome x"}, std::nullopt},
    {"NotInOtherCase", {kChrome}, {"jewels | test page - google chrome"}, std::nullopt},
    {"Utf8Title",
     {"Jewels \xE2\x80\x93 Gr\xC3\xBC\xC3\x9F"
      "e"},
     {"Jewels \xE2\x80\x93 Gr\xC3\xBC\xC3\x9F"
      "e"},
     0},
    {"EarlierTitleBeforeHigherWindow",
     kChoices,
     {"Jewels | No such window", "Jewels | First choice", "Jewels | Second choice"},
     1},
    {"TopmostOfOneTitle", kChoices, {"Jewels | Second choice"}, 2},
    {"NoneOfTheTitles", kChoices, {"Jewels | No such window"}, std::nullopt},
    {"NoTitles", kChoices, {}, std::nullopt},
    {"ClosedWindowIsNotFound", {"Jewels | Twin", "Jewels | Twin"}, {"Jewels | Twin"}, 0, true},
};

using LookupContract = DesktopContractTable<LookupCase>;

TEST_P(LookupContract, FindsTheWindowOfTheEarliestTitleThenTheTopmost) {
  const LookupCase& c = GetParam();
  std::vector<WindowHandle> opened;
  // Each Open lies above the windows before it, which gives the bottom-to-top order that the
  // indexes count in.
  for (const std::string& title : c.opened) opened.push_back(world->Open({.title = title}));
  // Closing the topmost twin leaves its older namesake, index 0, as the only answer.
  if (c.closeTopmost) world->Close(opened.back());
  // 0 is the handle expected when no window should be found.
  const WindowHandle expected = c.found ? opened[*c.found] : 0;
  // The lookup is polled because a window just opened or closed may not be seen at once; the
  // message reruns the lookup to show what it last returned.
  EXPECT_TRUE(world->Eventually([&] { return world->Windows().FindTopLevelWindowByTitles(c.searched) == expected; }))
      << "found " << world->Windows().FindTopLevelWindowByTitles(c.searched) << ", expected " << expected;
}

INSTANTIATE_TEST_SUITE_P(Titles, LookupContract, testing::ValuesIn(kLookupCases), kCaseName);

// A child looked up by its class under a window with or without a render
// child, or under the desktop (parent 0), which FindWindowEx reads as a
// search of the top-level windows.
enum class Searched { RenderClass, WindowClass, UnknownClass };
enum class Found { Nothing, RenderChild, Window };

struct ChildCase {
  const char* name;
  bool renderChild;
  bool underDesktop;
  Searched searched;
  Found found;
};
void PrintTo(const ChildCase& c, std::ostream* out) { *out << c.name; }

// In ParentsOwnClassIsNoChild only children are searched, so the browser's own class under itself
// finds nothing. Under the desktop the same class finds the opened window, while the render class
// finds nothing because the render child is not top-level.
const ChildCase kChildCases[] = {
    {"RenderChild", true, false, Searched::RenderClass, Found::RenderChild},
    {"NoRenderChild", false, false, Searched::RenderClass, Found::Nothing},
    {"UnknownClass", true, false, Searched::UnknownClass, Found::Nothing},
    {"ParentsOwnClassIsNoChild", true, false, Searched::WindowClass, Found::Nothing},
    {"UnderTheDesktopATopLevelWindow", true, true, Searched::WindowClass, Found::Window},
    {"UnderTheDesktopNoChild", true, true, Searched::RenderClass, Found::Nothing},
};

using ChildContract = DesktopContractTable<ChildCase>;

TEST_P(ChildContract, FindsTheFirstChildOfTheClass) {
  const ChildCase& c = GetParam();
  const WindowHandle window = world->Open({.title = "Jewels | Browser", .renderChild = c.renderChild});
  // The unknown class is a name that no window in this test is given.
  const std::string className = c.searched == Searched::RenderClass   ? world->RenderClass()
                                : c.searched == Searched::WindowClass ? world->WindowClass()
                                                                      : "GemwrightNoSuchClass";
  // Only RenderChild and UnderTheDesktopATopLevelWindow expect a real handle; every other case
  // expects 0.
  const WindowHandle expected = c.found == Found::RenderChild ? world->RenderChild(window)
                                : c.found == Found::Window    ? window
                                                              : 0;
  EXPECT_EQ(world->Windows().FindChildWindow(c.underDesktop ? 0 : window, className), expected);
}

INSTANTIATE_TEST_SUITE_P(Classes, ChildContract, testing::ValuesIn(kChildCases), kCaseName);

// What lies under a point of a browser with its render child, partly covered
// by another window opened above it.
enum class Under { RenderChild, Cover, NoneOfThese };

struct PointCase {
  const char* name;
  Point point;
  Under under;
};
void PrintTo(const PointCase& c, std::ostream* out) { *out << c.name; }

// The cover overlaps the browser's bottom-right corner from (450, 350) to (500, 400) and reaches
// 50 pixels beyond it each way.
constexpr Rect kBrowser{100, 100, 500, 400};
constexpr Rect kCover{450, 350, 550, 450};

// Right and bottom edges are exclusive: (549, 449) is inside the cover, but (500, 200) is outside
// the browser. (100, 100), on the top-left edge, is already the render child.
const PointCase kPointCases[] = {
    {"RenderChildOverHiddenChild", {100, 100}, Under::RenderChild},
    {"RenderChild", {101, 101}, Under::RenderChild},
    {"BesideTheCover", {449, 349}, Under::RenderChild},
    {"CoverOverTheBrowser", {460, 360}, Under::Cover},
    {"CoverBeyondTheBrowser", {549, 449}, Under::Cover},
    {"RightOfTheBrowser", {500, 200}, Under::NoneOfThese},
    {"BelowTheBrowser", {200, 400}, Under::NoneOfThese},
    {"AboveTheBrowser", {200, 99}, Under::NoneOfThese},
};

using PointContract = DesktopContractTable<PointCase>;

TEST_P(PointContract, NamesTheTopmostDeepestShownWindow) {
  const PointCase& c = GetParam();
  const WindowHandle browser =
      world->Open({.title = "Jewels | Covered browser", .outer = kBrowser, .renderChild = true});
  // It is opened second so that it lies above the browser.
  const WindowHandle cover = world->Open({.title = "Jewels | Cover", .outer = kCover});
  const WindowHandle render = world->RenderChild(browser);
  // The wait first proves that the browser is shown and found, so the misses below are not just
  // windows not yet drawn. The point may then fall on any other program's window, so only these
  // three are ruled out.
  if (c.under == Under::NoneOfThese) {
    ASSERT_TRUE(world->Eventually([&] { return world->Windows().WindowAt({101, 101}) == render; }));
    const WindowHandle found = world->Windows().WindowAt(c.point);
    EXPECT_NE(found, browser);
    EXPECT_NE(found, render);
    EXPECT_NE(found, cover);
    return;
  }
  const WindowHandle expected = c.under == Under::RenderChild ? render : cover;
  EXPECT_TRUE(world->Eventually([&] { return world->Windows().WindowAt(c.point) == expected; }))
      << "found " << world->Windows().WindowAt(c.point) << ", expected " << expected;
}

INSTANTIATE_TEST_SUITE_P(Points, PointContract, testing::ValuesIn(kPointCases), kCaseName);

TEST_F(DesktopContract, AMinimisedWindowIsNotUnderAnyPoint) {
  const WindowHandle browser = world->Open({.title = "Jewels | Minimised", .outer = kBrowser, .renderChild = true});
  const WindowHandle render = world->RenderChild(browser);
  // Waiting for the render child first keeps the later miss from passing before the window was
  // ever shown.
  ASSERT_TRUE(world->Eventually([&] { return world->Windows().WindowAt({200, 200}) == render; }));
  world->SetMinimized(browser, true);
  // Once minimised, the window no longer lies under (200, 200); whatever else is there must be
  // neither the browser nor its child.
  EXPECT_TRUE(world->Eventually([&] {
    const WindowHandle found = world->Windows().WindowAt({200, 200});
    return found != render && found != browser;
  }));
}

TEST_F(DesktopContract, IsMinimizedFollowsTheWindowAndIsFalseOnceGone) {
  const WindowHandle window = world->Open({.title = "Jewels | Minimisable"});
  EXPECT_FALSE(world->Windows().IsMinimized(window));
  world->SetMinimized(window, true);
  EXPECT_TRUE(world->Eventually([&] { return world->Windows().IsMinimized(window); }));
  world->SetMinimized(window, false);
  EXPECT_TRUE(world->Eventually([&] { return !world->Windows().IsMinimized(window); }));
  // After Close the handle is gone, and the answer must be false rather than the window's last
  // state.
  world->Close(window);
  EXPECT_FALSE(world->Windows().IsMinimized(window));
}

TEST_F(DesktopContract, RectanglesOfAWindowAndItsChildAndNothingOnceGone) {
  const Rect outer{120, 130, 420, 330};
  const WindowHandle window = world->Open({.title = "Jewels | Measured", .outer = outer, .renderChild = true});
  const WindowHandle render = world->RenderChild(window);
  EXPECT_TRUE(world->Eventually([&] { return world->Windows().WindowRect(window) == outer; }));
  // The render child fills the whole outer rectangle, so both report the same one.
  EXPECT_EQ(world->Windows().WindowRect(render), outer);
  world->Close(window);
  // Closing the window takes its render child with it, so neither has a rectangle.
  EXPECT_EQ(world->Windows().WindowRect(window), std::nullopt);
  EXPECT_EQ(world->Windows().WindowRect(render), std::nullopt);
}

// A resize keeps the top-left corner and shows the window, hidden or not.
struct ResizeCase {
  const char* name;
  bool hiddenBefore;
  // The outer size asked for, while after is the rectangle expected, anchored at kResized's
  // top-left corner (150, 160).
  Size outer;
  Rect after;
};
void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }

constexpr Rect kResized{150, 160, 450, 360};

// Grows asks for 331 x 222, so the rectangle becomes 150 + 331 = 481 wide to its right edge and
// 160 + 222 = 382 down to its bottom.
const ResizeCase kResizeCases[] = {
    {"Grows", false, {331, 222}, {150, 160, 481, 382}},
    {"Shrinks", false, {100, 50}, {150, 160, 250, 210}},
    {"KeepsItsSize", false, {300, 200}, kResized},
    {"ShowsAHiddenWindow", true, {331, 222}, {150, 160, 481, 382}},
};

using ResizeContract = DesktopContractTable<ResizeCase>;

TEST_P(ResizeContract, KeepsThePlaceAndShowsTheWindow) {
  const ResizeCase& c = GetParam();
  const WindowHandle window = world->Open({.title = "Jewels | Resized", .outer = kResized});
  // Hiding the window first checks that ResizeWindow also shows it.
  if (c.hiddenBefore) world->SetShown(window, false);
  world->Windows().ResizeWindow(window, c.outer);
  EXPECT_TRUE(world->Eventually([&] { return world->Windows().WindowRect(window) == c.after; }));
  // The last pixel inside the new rectangle, (480, 381) for Grows, must name the window, which
  // neither a hidden window nor an unresized one would.
  const Point inside{c.after.right - 1, c.after.bottom - 1};
  EXPECT_TRUE(world->Eventually([&] { return world->Windows().WindowAt(inside) == window; }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeContract, testing::ValuesIn(kResizeCases), kCaseName);

TEST_F(DesktopContract, ResizingAWindowThatIsGoneChangesNothing) {
  const WindowHandle gone = world->Open({.title = "Jewels | Gone", .outer = kResized});
  const WindowHandle stays = world->Open({.title = "Jewels | Stays", .outer = {500, 160, 600, 260}});
  world->Close(gone);
  // The stale handle must not reach another window, so the one still open keeps its rectangle.
  world->Windows().ResizeWindow(gone, {331, 222});
  EXPECT_EQ(world->Windows().WindowRect(gone), std::nullopt);
  EXPECT_EQ(world->Windows().WindowRect(stays), (Rect{500, 160, 600, 260}));
}

// The test desktop runs at 96 DPI: a window there is drawn at 96, and a
// closed one has no DPI at all.
TEST_F(DesktopContract, TheDpiOfAWindowAndItsChildAndNothingOnceGone) {
  const WindowHandle window = world->Open({.title = "Jewels | At 96 DPI", .renderChild = true});
  const WindowHandle render = world->RenderChild(window);
  EXPECT_EQ(world->Windows().WindowDpi(window), 96);
  EXPECT_EQ(world->Windows().WindowDpi(render), 96);
  world->Close(window);
  EXPECT_EQ(world->Windows().WindowDpi(window), std::nullopt);
  EXPECT_EQ(world->Windows().WindowDpi(render), std::nullopt);
}

}  // namespace
}  // namespace gw::contract
