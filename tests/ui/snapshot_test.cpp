#include <gtest/gtest.h>

#include "platform/bitmap_file.h"
#include "tests/support/program.h"
#include "ui/snapshot.h"

namespace gw {
namespace {

class SnapshotTest : public testing::Test {
 protected:
  SnapshotTest() {
    program.fake.desktop.SetScreenSize({640, 480});
    fake::FakeWindow window;
    window.rect = {10, 20, 110, 70};
    window.fill = Rgb(1, 2, 3);
    // Remembers whether the program's own window showed while the desktop was copied.
    window.content = [this]() -> const fake::Image* {
      shownDuringCopy.push_back(program.fake.toolkit.windowVisible);
      return nullptr;
    };
    program.fake.desktop.Create(window);
  }
  std::string Path() { return program.fake.files.programFolder + "Gemwright.bmp"; }

  test::Program program;
  std::vector<bool> shownDuringCopy;
};

TEST_F(SnapshotTest, SavesTheDesktopWithoutTheProgramsWindow) {
  program.Choose(MenuItem::mnuPicture);
  EXPECT_EQ(shownDuringCopy, (std::vector<bool>{false}));
  EXPECT_TRUE(program.fake.toolkit.windowVisible);
  auto decoded = DecodeBitmap(program.fake.files.files.at(Path()));
  ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded));
  const Bitmap& picture = std::get<Bitmap>(decoded);
  EXPECT_EQ(picture.size, (Size{640, 480}));
  EXPECT_EQ(picture.pixels[20 * 640 + 10], Rgb(1, 2, 3));
  EXPECT_EQ(picture.pixels[0], program.fake.desktop.background);
  EXPECT_EQ(program.Info(), "Picture saved");
  ASSERT_EQ(program.fake.toolkit.messages.size(), 1u);
  const fake::FakeMessage& box = program.fake.toolkit.messages[0];
  EXPECT_EQ(box.title, "Picture");
  EXPECT_EQ(box.icon, MessageIcon::Warning);
  EXPECT_EQ(box.text,
            "A picture file named \"Gemwright\" was just created, showing a snapshot of what you currently see on your "
            "desktop.\r\n\r\nHere is the exact location of the bitmap:\r\nC:\\Games\\Gemwright\\Gemwright.bmp\r\n\r\nI "
            "saved it in the same place that you go to run my Gemwright.exe program when you use it.");
}

TEST_F(SnapshotTest, WaitsAreSingleRoundsWhileStopped) {
  const std::int32_t start = program.Now();
  program.Choose(MenuItem::mnuPicture);
  EXPECT_EQ(program.Now(), start);
}

TEST_F(SnapshotTest, ASecondSnapshotReplacesTheFirst) {
  program.Choose(MenuItem::mnuPicture);
  program.fake.desktop.SetScreenSize({320, 200});
  program.Choose(MenuItem::mnuPicture);
  auto decoded = DecodeBitmap(program.fake.files.files.at(Path()));
  EXPECT_EQ(std::get<Bitmap>(decoded).size, (Size{320, 200}));
  EXPECT_EQ(program.fake.files.replaceCalls, 2);
}

TEST_F(SnapshotTest, AFileThatCannotBeWrittenIsReportedAndTheWindowComesBack) {
  program.fake.files.failReplace = true;
  program.Choose(MenuItem::mnuPicture);
  EXPECT_TRUE(program.fake.toolkit.windowVisible);
  EXPECT_EQ(program.Info(), "Picture not saved");
  ASSERT_EQ(program.fake.toolkit.messages.size(), 1u);
  const std::string& text = program.fake.toolkit.messages[0].text;
  EXPECT_NE(text.find("could not be saved"), std::string::npos);
  EXPECT_NE(text.find("Access is denied."), std::string::npos);
  EXPECT_EQ(text.find("was just created"), std::string::npos);
}

TEST_F(SnapshotTest, AFailedScreenCopyIsReportedToo) {
  program.fake.desktop.failCopies = 1;
  program.Choose(MenuItem::mnuPicture);
  EXPECT_EQ(program.Info(), "Picture not saved");
  EXPECT_EQ(program.fake.files.replaceCalls, 0);
  EXPECT_TRUE(program.fake.toolkit.windowVisible);
}

TEST(SnapshotFolder, DriveRootGetsOneSeparator) {
  test::Program program;
  program.fake.files.programFolder = "D:\\";
  program.form.Form_Load();  // start-up again, from the drive root
  program.Choose(MenuItem::mnuPicture);
  EXPECT_TRUE(program.fake.files.files.count("D:\\Gemwright.bmp"));
  EXPECT_TRUE(program.fake.files.files.count("D:\\Marrowvane.sav"));
  EXPECT_NE(program.fake.toolkit.messages.back().text.find("\r\nD:\\Gemwright.bmp\r\n"), std::string::npos);
}

TEST(SnapshotFolder, AFolderWithoutItsSeparatorGetsOne) {
  test::Program program;
  program.fake.files.programFolder = "E:\\Games";
  program.form.Form_Load();
  EXPECT_TRUE(program.fake.files.files.count("E:\\Games\\Marrowvane.sav"));
}

}  // namespace
}  // namespace gw
