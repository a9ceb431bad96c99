/*
 * Checks the About box: its exact text, title and icon, and that the info label is left as it was.
 * Also checks that About cannot be chosen while playing or while editing a setting, and so shows
 * no message.
 */
#include <gtest/gtest.h>

#include "tests/support/program.h"

namespace gw {
namespace {

TEST(About, ShowsNameVersionAndDates) {
  test::Program program;
  const std::string before = program.Info();
  program.Choose(MenuItem::mnuAbout);
  ASSERT_EQ(program.fake.toolkit.messages.size(), 1u);
  const fake::FakeMessage& box = program.fake.toolkit.messages[0];
  EXPECT_EQ(box.text, "Gemwright version 10\r\n\r\nReleased:  6.22.22\r\nBirth date:  12.8.17\r\n");
  EXPECT_EQ(box.title, "Gemwright");
  EXPECT_EQ(box.icon, MessageIcon::Information);
  EXPECT_EQ(program.Info(), before);
}

TEST(About, OnlyWhileIdle) {
  test::Program program;
  program.Choose(MenuItem::mnuStart);
  // ChooseMenu returns false when the item cannot be chosen.
  EXPECT_FALSE(program.fake.toolkit.ChooseMenu(MenuItem::mnuAbout));  // Options is disabled while playing
  program.Choose(MenuItem::mnuStart);
  // The second start/stop ends play, so that Speed can open the setting editor.
  program.Choose(MenuItem::mnuSpeed);
  EXPECT_FALSE(program.fake.toolkit.ChooseMenu(MenuItem::mnuAbout));  // and hidden while editing
  EXPECT_TRUE(program.fake.toolkit.messages.empty());
}

}  // namespace
}  // namespace gw
