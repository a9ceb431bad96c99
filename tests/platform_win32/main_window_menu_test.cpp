// The main window's frame and menu bar: caption, size, place, menu tree,
// hidden items and the commands a user can choose.
#include <gtest/gtest.h>

#include "tests/platform_win32/main_window_test_support.h"

namespace gw::win32::test {
namespace {

using Lines = std::vector<std::string>;

// The client area is 128 by 32, and the outer frame's right edge meets the primary screen's width
// at top 0, which puts the window in the top-right corner.
TEST_F(MainWindowTest, HasItsCaptionAndAClientAreaOf128By32AtTheTopRight) {
  EXPECT_EQ(window->WindowCaption(), "Gemwright");
  RECT client;
  GetClientRect(window->Handle(), &client);
  EXPECT_EQ(client.right, 128);
  EXPECT_EQ(client.bottom, 32);
  RECT outer;
  GetWindowRect(window->Handle(), &outer);
  EXPECT_EQ(outer.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(outer.top, 0);
  EXPECT_FALSE(IsWindowVisible(window->Handle())) << "shown only once the program is ready to start";
}

TEST_F(MainWindowTest, MenuTreeAsDesigned) {
  // Options and Start start greyed; Save has no line because it starts hidden.
  EXPECT_EQ(MenuTree(GetMenu(window->Handle())),
            (Lines{"&Options (disabled)", "  &Game", "    &Speed", "  &Snoozy", "    &Frequency", "    &Duration",
                   "  &Picture", "  &About", "  &Quit", "&Start (disabled)"}));
}

// Hiding Options and Start leaves only Save. Showing them again puts Options first and Start just
// before Save, with Options' items kept: 11 lines are Options, its 8 lines below, Start and Save.
TEST_F(MainWindowTest, AHiddenItemComesBackAtItsPlace) {
  window->SetMenuVisible(MenuItem::mnuSave, true);
  EXPECT_EQ(MenuTree(GetMenu(window->Handle())).back(), "&Save");
  window->SetMenuVisible(MenuItem::mnuOptions, false);
  window->SetMenuVisible(MenuItem::mnuStart, false);
  EXPECT_EQ(MenuTree(GetMenu(window->Handle())), (Lines{"&Save"}));
  // A caption and enabled state set while the item is hidden must show once it is shown.
  window->SetMenuCaption(MenuItem::mnuStart, "0:07");
  window->SetMenuEnabled(MenuItem::mnuStart, true);
  window->SetMenuVisible(MenuItem::mnuStart, true);
  window->SetMenuVisible(MenuItem::mnuOptions, true);
  const Lines bar = MenuTree(GetMenu(window->Handle()));
  EXPECT_EQ(bar.front(), "&Options (disabled)");
  EXPECT_EQ(Lines(bar.end() - 2, bar.end()), (Lines{"0:07", "&Save"}));
  EXPECT_EQ(bar.size(), 11u) << "the Options menu kept its items";
  window->SetMenuVisible(MenuItem::mnuSave, false);
  EXPECT_EQ(MenuTree(GetMenu(window->Handle())).back(), "0:07");
}

TEST_F(MainWindowTest, CaptionsReadBackExactlyAndShowInTheMenu) {
  const struct {
    MenuItem item;
    const char* caption;
    std::size_t line;  // in the menu tree
    const char* shown;
  } cases[] = {
      {MenuItem::mnuSpeed, "Speed  95", 2, "    Speed  95"},
      {MenuItem::mnuFrequency, "Frequency  1:02:03", 4, "    Frequency  1:02:03"},
      {MenuItem::mnuDuration, "Duration  0:00", 5, "    Duration  0:00"},
      {MenuItem::mnuQuit, "Gr\xC3\xBC\xC3\x9F &dich", 8, "  Gr\xC3\xBC\xC3\x9F &dich"},
      {MenuItem::mnuStart, "12:34", 9, "12:34 (disabled)"},
  };
  for (const auto& c : cases) {
    window->SetMenuCaption(c.item, c.caption);
    EXPECT_EQ(window->MenuCaption(c.item), c.caption);
    EXPECT_EQ(MenuTree(GetMenu(window->Handle()))[c.line], c.shown);
  }
}

TEST_F(MainWindowTest, OnlyItemsAUserCouldChooseReachTheProgram) {
  // Choose sends WM_COMMAND straight to the window, past the menu's own checks, so the window
  // itself must drop disabled, hidden and disabled-parent items.
  Choose(MenuItem::mnuStart);  // disabled at first
  Choose(MenuItem::mnuAbout);  // inside the disabled Options menu
  Choose(MenuItem::mnuSave);   // hidden
  EXPECT_TRUE(events.menus.empty());

  window->SetMenuEnabled(MenuItem::mnuStart, true);
  window->SetMenuEnabled(MenuItem::mnuOptions, true);
  window->SetMenuVisible(MenuItem::mnuSave, true);
  for (const MenuItem item : {MenuItem::mnuStart, MenuItem::mnuAbout, MenuItem::mnuSpeed, MenuItem::mnuSave}) {
    Choose(item);
  }
  EXPECT_EQ(events.menus, (std::vector{MenuItem::mnuStart, MenuItem::mnuAbout, MenuItem::mnuSpeed, MenuItem::mnuSave}));

  // Disabling Snoozy must block Frequency beneath it; choosing Snoozy itself reports nothing
  // because it only opens a submenu.
  window->SetMenuEnabled(MenuItem::mnuSnoozy, false);
  Choose(MenuItem::mnuFrequency);
  Choose(MenuItem::mnuSnoozy);  // a submenu is no command
  EXPECT_EQ(events.menus.size(), 4u);
}

TEST_F(MainWindowTest, EnabledStateShowsInTheMenu) {
  window->SetMenuEnabled(MenuItem::mnuOptions, true);
  window->SetMenuEnabled(MenuItem::mnuPicture, false);
  const Lines tree = MenuTree(GetMenu(window->Handle()));
  EXPECT_EQ(tree[0], "&Options");
  EXPECT_EQ(tree[6], "  &Picture (disabled)");
}

TEST_F(MainWindowTest, CloseIsReportedAndLeavesTheWindow) {
  // Posted so that it goes through the message queue like a real close.
  PostMessageW(window->Handle(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return events.closes == 1; }));
  // The close is only reported; the window must still exist afterwards.
  EXPECT_TRUE(IsWindow(window->Handle()));
}

TEST_F(MainWindowTest, TopmostGrowAndVisibility) {
  window->SetWindowVisible(true);
  EXPECT_TRUE(IsWindowVisible(window->Handle()));
  window->MakeTopmost();
  EXPECT_TRUE(GetWindowLongPtrW(window->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT before;
  GetWindowRect(window->Handle(), &before);
  // The window grows downwards: top and left stay put, the height gains 57, and -57 restores the
  // exact rectangle.
  window->GrowWindow(57);
  RECT grown;
  GetWindowRect(window->Handle(), &grown);
  EXPECT_EQ(grown.top, before.top);
  EXPECT_EQ(grown.left, before.left);
  EXPECT_EQ(grown.bottom - grown.top, before.bottom - before.top + 57);
  window->GrowWindow(-57);
  RECT back;
  GetWindowRect(window->Handle(), &back);
  EXPECT_TRUE(EqualRect(&back, &before));
  window->SetWindowVisible(false);
  EXPECT_FALSE(IsWindowVisible(window->Handle()));
}

}  // namespace
}  // namespace gw::win32::test
