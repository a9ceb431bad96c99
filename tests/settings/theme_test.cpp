/*
 * Checks that applying a background colour sets the toolkit's window background to exactly that
 * colour and picks the text colour to go with it: in these cases, white only where the low 24 bits
 * are all zero, and black for every other colour.
 */
#include "settings/theme.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace gw {
namespace {

struct ThemeCase {
  Colour background;
  Colour text;
};

class ApplyThemeTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ApplyThemeTest, ColoursWindowAndLabels) {
  fake::FakePlatform platform;
  ApplyTheme(platform.toolkit, GetParam().background);
  EXPECT_EQ(platform.toolkit.background, GetParam().background);
  EXPECT_EQ(platform.toolkit.textColour, GetParam().text);
}

// Rgb(0, 0, 1), Rgb(1, 0, 0) and Rgb(0, 1, 0) each put 1 in a single channel, so black text is
// expected for the least step away from black in any channel.
INSTANTIATE_TEST_SUITE_P(Colours, ApplyThemeTest,
                         ::testing::Values(ThemeCase{kSnoozeColour, kWhite}, ThemeCase{kNormalColour, kBlack},
                                           ThemeCase{kEditingColour, kBlack}, ThemeCase{Rgb(0, 0, 1), kBlack},
                                           ThemeCase{Rgb(1, 0, 0), kBlack}, ThemeCase{Rgb(0, 1, 0), kBlack},
                                           // Bits 24-31 take no part: this is still black.
                                           ThemeCase{static_cast<Colour>(0x7F000000), kWhite}));

// Pins the named colours to their raw values, so changing one fails here and not only in the cases
// above.
TEST(Theme, ColoursInUse) {
  EXPECT_EQ(kNormalColour, 0xFAA08C);
  EXPECT_EQ(kEditingColour, 0xC0FFFF);
  EXPECT_EQ(kSnoozeColour, 0);
}

}  // namespace
}  // namespace gw
