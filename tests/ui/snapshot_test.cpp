/*
 * Tests the Picture item, which saves the desktop as a bitmap in the program folder. Each test
 * checks that the program's window is hidden for the copy and shown again afterwards. Further
 * tests cover a virtual screen spanning two monitors, the timing of the waits around the copy,
 * replacing an earlier file, and reporting a failed write or a failed copy.
 */
#include <gtest/gtest.h>

#include "pictures/bitmap_file.h"
#include "tests/support/program.h"
#include "ui/snapshot.h"

namespace gw {
namespace {

class SnapshotTest : public testing::Test {
 protected:
  // A 100 x 50 window on a 640 x 480 screen. Its content callback runs on each screen copy;
  // returning no image leaves its fill colour to be copied.
  SnapshotTest() {
    program.fake.desktop.SetScreenSize({640, 480});
    fake::FakeWindow window;
    window.rect = {10, 20, 110, 70};
    window.fill = Rgb(1, 2, 3);
    // Remembers whether the program's own window showed while the desktop was copied.
    window.content = [this]() -> const fake::Image* {
      // Each copy adds one entry, so the vectors also count the copies.
      shownDuringCopy.push_back(program.fake.toolkit.windowVisible);
      copyTicks.push_back(program.Now());
      return nullptr;
    };
    program.fake.desktop.Create(window);
  }
  std::string Path() { return program.fake.files.programFolder + "Gemwright.bmp"; }

  test::Program program;
  std::vector<bool> shownDuringCopy;
  std::vector<std::int32_t> copyTicks;
};

TEST_F(SnapshotTest, SavesTheDesktopWithoutTheProgramsWindow) {
  program.Choose(MenuItem::mnuPicture);
  // Exactly one copy, taken while the window was hidden.
  EXPECT_EQ(shownDuringCopy, (std::vector<bool>{false}));
  EXPECT_TRUE(program.fake.toolkit.windowVisible);
  auto decoded = DecodeBitmap(program.fake.files.files.at(Path()));
  ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded));
  const Bitmap& picture = std::get<Bitmap>(decoded);
  EXPECT_EQ(picture.size, (Size{640, 480}));
  // Pixel (10, 20), the fixture window's top-left corner, lies at index 20 * 640 + 10.
  EXPECT_EQ(picture.pixels[20 * 640 + 10], Rgb(1, 2, 3));
  // Pixel 0 lies outside the window, so it shows the desktop background.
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

// With a second monitor the picture is the rectangle around both, its
// top-left the virtual screen's, so that the game is in it wherever it is.
TEST_F(SnapshotTest, WithSeveralMonitorsHoldsThemAll) {
  // The rectangle around {0, 0, 640, 480} and {-320, -100, 0, 140} is {-320, -100, 640, 480},
  // which is 960 x 580.
  program.fake.desktop.SetMonitors({{{0, 0, 640, 480}, 96}, {{-320, -100, 0, 140}, 144}});
  fake::FakeWindow left;
  left.rect = {-300, -90, -290, -80};
  left.fill = Rgb(4, 5, 6);
  program.fake.desktop.Create(left);
  program.Choose(MenuItem::mnuPicture);
  auto decoded = DecodeBitmap(program.fake.files.files.at(Path()));
  ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded));
  const Bitmap& picture = std::get<Bitmap>(decoded);
  EXPECT_EQ(picture.size, (Size{960, 580}));
  // Desktop points are shifted by the virtual screen's top-left corner: (-300, -90) lands at row
  // 10, column 20.
  const auto at = [&](Point p) { return picture.pixels[static_cast<std::size_t>(p.y + 100) * 960 + (p.x + 320)]; };
  EXPECT_EQ(at({-300, -90}), Rgb(4, 5, 6));
  EXPECT_EQ(at({10, 20}), Rgb(1, 2, 3));
  EXPECT_EQ(program.Info(), "Picture saved");
}

// Play is stopped whenever Picture can be chosen; its waits last their time
// all the same, so that a compositor has removed the hidden window before
// the copy. Events keep being handled meanwhile.
TEST_F(SnapshotTest, WaitsLastTheirTimeWhileStopped) {
  const std::int32_t start = program.Now();
  struct Moment {
    std::int32_t after;
    bool fileWritten;
  };
  // The copy comes 1000 ms in, the file appears between 1499 and 1501 ms, and the window returns
  // at 2000 ms; every moment checks that it is still hidden.
  const Moment moments[] = {{1, false}, {999, false}, {1001, false}, {1499, false}, {1501, true}, {1999, true}};
  std::vector<std::int32_t> handledAt;
  for (const Moment& m : moments) {
    // m is copied because these callbacks run later, inside the Choose call below, after the loop
    // has moved on.
    program.fake.toolkit.At(start + m.after, [&, m] {
      handledAt.push_back(program.Now() - start);
      EXPECT_FALSE(program.fake.toolkit.windowVisible) << m.after << " ms in";
      EXPECT_EQ(program.fake.files.files.count(Path()), m.fileWritten ? 1u : 0u) << m.after << " ms in";
    });
  }
  program.Choose(MenuItem::mnuPicture);
  // A single copy, exactly 1000 ms after the choice.
  EXPECT_EQ(copyTicks, (std::vector<std::int32_t>{start + 1000}));
  // Each scheduled event was handled at its own tick, in order, while Picture was still waiting.
  EXPECT_EQ(handledAt, (std::vector<std::int32_t>{1, 999, 1001, 1499, 1501, 1999}));
  EXPECT_EQ(program.Now() - start, 2000);
  EXPECT_TRUE(program.fake.toolkit.windowVisible);
  EXPECT_EQ(program.Info(), "Picture saved");
}

TEST_F(SnapshotTest, ASecondSnapshotReplacesTheFirst) {
  program.Choose(MenuItem::mnuPicture);
  // The second snapshot must take the new screen size, not the earlier file.
  program.fake.desktop.SetScreenSize({320, 200});
  program.Choose(MenuItem::mnuPicture);
  auto decoded = DecodeBitmap(program.fake.files.files.at(Path()));
  EXPECT_EQ(std::get<Bitmap>(decoded).size, (Size{320, 200}));
  // Both saves go through replacing the file.
  EXPECT_EQ(program.fake.files.replaceCalls, 2);
}

TEST_F(SnapshotTest, AFileThatCannotBeWrittenIsReportedAndTheWindowComesBack) {
  // The fake file system refuses to replace the file, and the report must carry the system's
  // "Access is denied." text.
  program.fake.files.permissions[Path()].replaceable = false;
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
  // Only the first copy fails; the program must not then write a file.
  program.fake.desktop.failCopies = 1;
  program.Choose(MenuItem::mnuPicture);
  EXPECT_EQ(program.Info(), "Picture not saved");
  EXPECT_EQ(program.fake.files.replaceCalls, 0);
  EXPECT_TRUE(program.fake.toolkit.windowVisible);
}

TEST(SnapshotFolder, DriveRootGetsOneSeparator) {
  test::Program program;
  program.fake.files.programFolder = "D:\\";
  // The folder changed after start-up, so start-up runs again and the save file's path is built
  // from the new folder as well.
  program.form.Form_Load();  // start-up again, from the drive root
  program.Choose(MenuItem::mnuPicture);
  // "D:\\" already ends in a separator, so the file names follow it directly.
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
