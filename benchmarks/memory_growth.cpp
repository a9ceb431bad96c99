// memory_growth [MINUTES]: the whole program against the practice game on the
// in-memory desktop, for two spans of MINUTES simulated minutes each (default
// 60): Speed 95, snoozes on, the game's dialogues on, and the user stopping
// play for half a minute every quarter of an hour. Every heap allocation of
// the program is counted (not the stand-in browser's drawing and game). The
// first span warms up; the second must not leave more allocations
// outstanding than the first, at its end or at its worst: exit status 1 when
// it does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks/allocation_count.h"
#include "engine/random.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/pointer_forwarder.h"
#include "settings/settings_text.h"
#include "tests/support/practice_browser.h"
#include "tests/support/program.h"
#include "ui/main_form.h"

namespace gw::bench {
namespace {

constexpr int kSpeed = 95;
constexpr int kFrequency = 27;  // a snooze of about 40 s every 10 minutes
constexpr int kDuration = 10;
constexpr std::uint32_t kClockStart = 5'000'000;
constexpr std::uint64_t kSeed = 41'234;
constexpr int kMinute = 60 * 1000;
constexpr int kStopEveryMinutes = 15;
constexpr int kStopMs = 30 * 1000;

// The stand-in browser draws its page when the screen is copied and plays
// its game when a click lands: that is the game's memory, not the program's.
class UncountedScreen final : public ScreenReader {
 public:
  explicit UncountedScreen(ScreenReader& screen) : screen_(screen) {}
  Size ScreenSize() override { return screen_.ScreenSize(); }
  std::vector<Monitor> Monitors() override { return screen_.Monitors(); }
  bool CopyScreen(const Rect& area, std::span<Colour> out) override {
    const UncountedScope game;
    return screen_.CopyScreen(area, out);
  }

 private:
  ScreenReader& screen_;
};

class UncountedClicks final : public fake::PointerForwarder {
 public:
  using PointerForwarder::PointerForwarder;
  void PressLeftButton() override {
    const UncountedScope game;
    PointerForwarder::PressLeftButton();
  }
  void ReleaseLeftButton() override {
    const UncountedScope game;
    PointerForwarder::ReleaseLeftButton();
  }
};

struct Span {
  AllocationCount end;
  std::size_t mostOutstanding = 0;
  std::size_t mostBytes = 0;
  int moves = 0;
  int dialogues = 0;
};

// The program started up as gemwright.exe starts, playing the practice game.
class Session {
 public:
  Session() {
    fake_.clock.Set(kClockStart);
    fake_.clock.secondsSinceMidnight = static_cast<std::int32_t>(kSeed % 86400);
    fake_.files.files[fake_.files.programFolder + std::string(kSettingsFileName)] =
        test::Program::SettingsFile({kSpeed, kFrequency, kDuration});
    fake_.toolkit.SetEvents(&form_);
    form_.Form_Load();
    StartStop();
  }

  Span Play(int minutes) {
    Span span;
    const practice::Counters before = GameCounters();
    const AllocationCount start = Allocations();
    for (int minute = 1; minute <= minutes; ++minute) {
      PlayMinute(minute);
      const AllocationCount now = Allocations();
      span.mostOutstanding = std::max(span.mostOutstanding, now.outstanding);
      span.mostBytes = std::max(span.mostBytes, now.outstandingBytes);
    }
    span.end = Allocations();
    span.end.made -= start.made;
    const practice::Counters after = GameCounters();
    span.moves = after.moves - before.moves;
    span.dialogues = after.dialoguesDismissed - before.dialoguesDismissed;
    return span;
  }

 private:
  void StartStop() { fake_.toolkit.ChooseMenu(MenuItem::mnuStart); }

  void PlayMinute(int minute) {
    if (minute % kStopEveryMinutes == 0) {
      StartStop();
      fake_.toolkit.RunFor(kStopMs);
      StartStop();
      fake_.toolkit.RunFor(kMinute - kStopMs);
    } else {
      fake_.toolkit.RunFor(kMinute);
    }
    ForgetRecords();
  }

  practice::Counters GameCounters() {
    const UncountedScope game;
    return browser_.Game().Stats();
  }

  // The fake toolkit records every status text for the tests; those records
  // are the fake's memory, not the program's.
  void ForgetRecords() {
    fake_.toolkit.infoWrites = {};
    fake_.toolkit.boldChanges = {};
    const UncountedScope pointerRecord;
    fake_.pointer.events = {};
  }

  fake::FakePlatform fake_;
  UncountedScreen screen_{fake_.desktop};
  UncountedClicks pointer_{fake_.pointer};
  Platform api_{fake_.desktop, screen_, pointer_, fake_.keys, fake_.clock, fake_.toolkit, fake_.files};
  UniformRandom random_;
  MainForm form_{api_, random_};
  test::PracticeBrowser browser_{fake_.desktop, fake_.clock, {kSeed, 0.05, std::nullopt}, {150, 140}};
};

void Print(const char* name, const Span& span) {
  std::printf(
      "%-8s made=%zu outstanding=%zu outstanding_bytes=%zu most_outstanding=%zu most_bytes=%zu moves=%d "
      "dialogues=%d\n",
      name, span.end.made, span.end.outstanding, span.end.outstandingBytes, span.mostOutstanding, span.mostBytes,
      span.moves, span.dialogues);
}

int Run(int minutes) {
  Session session;
  const Span warmUp = session.Play(minutes);
  const Span second = session.Play(minutes);
  std::printf("two spans of %d simulated minutes each\n", minutes);
  Print("warm-up", warmUp);
  Print("second", second);
  const bool grew = second.end.outstanding > warmUp.end.outstanding ||
                    second.end.outstandingBytes > warmUp.end.outstandingBytes ||
                    second.mostOutstanding > warmUp.mostOutstanding || second.mostBytes > warmUp.mostBytes;
  std::printf("growth in the second span: %s\n", grew ? "YES" : "none");
  return grew ? 1 : 0;
}

}  // namespace
}  // namespace gw::bench

int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::atoi(argv[1]) : 60;
  if (minutes < 1) {
    std::fprintf(stderr, "usage: memory_growth [MINUTES]\n");
    return 2;
  }
  return gw::bench::Run(minutes);
}
