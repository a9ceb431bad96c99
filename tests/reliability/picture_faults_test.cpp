// Options > Picture when the bitmap cannot be written: the user is told, no
// other file is touched, and the program plays on and saves the next picture
// once the fault has cleared.
#include <gtest/gtest.h>

#include <ostream>
#include <variant>

#include "pictures/bitmap_file.h"
#include "tests/reliability/playing_program.h"
#include "ui/snapshot.h"

namespace gw {
namespace {

using test::PlayingProgram;

struct PictureFault {
  const char* name;
  bool folderEmptied;  // every file gone and the folder read-only
};
void PrintTo(const PictureFault& c, std::ostream* out) { *out << c.name; }

class PictureFaultTest : public PlayingProgram, public testing::WithParamInterface<PictureFault> {
 protected:
  std::string BitmapPath() { return fake.files.programFolder + kSnapshotFileName; }
  Colour PictureCornerOfTheGame() {
    auto decoded = DecodeBitmap(fake.files.files.at(BitmapPath()));
    const Bitmap& picture = std::get<Bitmap>(decoded);
    return picture.pixels[static_cast<std::size_t>(kOrigin.y) * picture.size.width + kOrigin.x];
  }
};

TEST_P(PictureFaultTest, UserIsToldAndNothingElseIsLost) {
  ASSERT_TRUE(fake.toolkit.ChooseMenu(MenuItem::mnuPicture));
  const std::string earlier = fake.files.files.at(BitmapPath());
  fake.toolkit.messages.clear();
  if (GetParam().folderEmptied) fake.files.files.clear();
  fake.files.permissions[BitmapPath()].replaceable = false;
  const int writesBefore = fake.files.replaceCalls;

  ASSERT_TRUE(fake.toolkit.ChooseMenu(MenuItem::mnuPicture));
  EXPECT_EQ(program.Info(), "Picture not saved");
  ASSERT_EQ(fake.toolkit.messages.size(), 1u);
  EXPECT_NE(fake.toolkit.messages[0].text.find(BitmapPath()), std::string::npos);
  EXPECT_NE(fake.toolkit.messages[0].text.find(fake.files.failReason), std::string::npos);
  EXPECT_TRUE(fake.toolkit.windowVisible);
  EXPECT_EQ(fake.files.replaceCalls, writesBefore + 1);  // the bitmap only
  if (!GetParam().folderEmptied) {
    EXPECT_EQ(fake.files.files.at(BitmapPath()), earlier);
    EXPECT_EQ(StoredFile(), SettingsFile());
  }

  // Play goes on at the Speed loaded at start-up.
  StartStop();
  const std::int32_t started = program.Now();
  program.Run(3000);
  const std::vector<std::int32_t> delays = ClickDelaysSince(started);
  EXPECT_FALSE(delays.empty());
  for (std::int32_t delay : delays) EXPECT_EQ(delay, 0);
  StartStop();

  // Once the file can be written again, the next picture shows the screen of now.
  fake.files.permissions.clear();
  page.Fill(Rgb(1, 2, 3));
  ASSERT_TRUE(fake.toolkit.ChooseMenu(MenuItem::mnuPicture));
  EXPECT_EQ(program.Info(), "Picture saved");
  EXPECT_EQ(PictureCornerOfTheGame(), Rgb(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(AtPicture, PictureFaultTest,
                         testing::Values(PictureFault{"FileLocked", false},
                                         PictureFault{"FolderEmptiedReadOnly", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw
