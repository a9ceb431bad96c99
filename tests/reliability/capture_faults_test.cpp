// The screen copy failing in the middle of a session: no turn acts on an
// old or partial picture, the program stays in play and under the user's
// control, and turns act again as soon as copies succeed.
#include <gtest/gtest.h>

#include "tests/reliability/playing_program.h"

namespace gw {
namespace {

using test::PlayingProgram;

class CaptureFaultTest : public PlayingProgram {
 protected:
  // Starts play and lets a few turns click.
  void PlayAWhile() {
    StartStop();
    program.Run(2000);
    ASSERT_FALSE(fake.pointer.Clicks().empty());
  }
};

TEST_F(CaptureFaultTest, FailingCopiesClickNothingUntilTheyRecover) {
  PlayAWhile();
  constexpr int kFailures = 20;
  fake.desktop.failCopies = kFailures;
  const int copiesBefore = fake.desktop.copyCalls;
  const std::size_t eventsBefore = fake.pointer.events.size();
  const std::size_t infoWritesBefore = fake.toolkit.infoWrites.size();
  const std::int32_t failingFrom = program.Now();

  // Every failed copy ends its turn at once: the pointer is left alone and
  // the status line keeps its last text (the copy is never reported).
  while (fake.desktop.copyCalls < copiesBefore + kFailures) {
    program.Run(10);
    ASSERT_EQ(fake.pointer.events.size(), eventsBefore);
    ASSERT_EQ(fake.toolkit.infoWrites.size(), infoWritesBefore);
    ASSERT_LT(program.Now() - failingFrom, kFailures * 1000) << "the play tick stopped copying";
  }
  EXPECT_EQ(program.Info(), kDialogue);
  EXPECT_TRUE(fake.toolkit.messages.empty());
  EXPECT_FALSE(fake.toolkit.LabelBold(Label::lblInfo));
  EXPECT_TRUE(Running());

  // The first turn after the fault plays again, from a fresh copy.
  const std::int32_t recovered = program.Now();
  const std::size_t clicksBefore = fake.pointer.Clicks().size();
  program.Run(1000);
  ASSERT_GT(fake.pointer.Clicks().size(), clicksBefore);
  EXPECT_LE(fake.pointer.events[eventsBefore].tick - recovered, 100);
}

TEST_F(CaptureFaultTest, WhileEveryCopyFailsTheUserStillStopsAndEdits) {
  PlayAWhile();
  const std::size_t clicksBefore = fake.pointer.Clicks().size();
  fake.desktop.failCopies = 1'000'000;
  program.Run(10 * 60 * 1000 + 500);
  EXPECT_EQ(fake.pointer.Clicks().size(), clicksBefore);
  EXPECT_EQ(program.StartCaption(), "10:02");  // the play clock kept counting

  // Ctrl stops play within one poll of the key.
  const std::int32_t pressed = program.Now() + 7;
  fake.toolkit.At(pressed, [&] { fake.keys.controlDown = true; });
  while (Running() && program.Now() - pressed < 1000) program.Run(1);
  EXPECT_FALSE(Running());
  EXPECT_LE(program.Now() - pressed, 50);
  fake.keys.controlDown = false;

  EditAndSave(MenuItem::mnuSpeed, 90);
  EXPECT_EQ(program.Info(), "Speed saved");
  EXPECT_EQ(StoredFile(), WithSetting(SettingsFile(), kSettingPositions.speed, 90));
}

}  // namespace
}  // namespace gw
