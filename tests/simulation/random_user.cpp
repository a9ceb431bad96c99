/*
 * Drives a simulated user who picks one weighted random action at a time and applies it to the
 * fake desktop, keys, pointer or play state of the shared `program_`. Each action is followed by
 * scheduling the next one through the fake toolkit's timer, so the chain runs only while the
 * toolkit runs. Several actions also schedule their own undoing: a restore, a reopen, a window
 * close or a restart. Every random choice comes from one seeded generator, so a given seed and the
 * same call order repeat the same run. `Begin` must be called first, because it opens the game and
 * starts the chain.
 */
#include "tests/simulation/random_user.h"

#include <algorithm>

#include "engine/game_area.h"
#include "platform/ticks.h"

namespace gw::sim {

namespace {

// One action with its relative weight. `DoSomething` sums all the weights and walks the table in
// order, so only each weight's share of the total matters.
struct Weighted {
  Doing doing;
  int weight;
};

// How often the user does each thing.
constexpr std::array<Weighted, kDoingKinds> kWeights = {{
    {Doing::Move, 20},
    {Doing::Resize, 6},
    {Doing::Minimise, 6},
    {Doing::Close, 3},
    {Doing::Cover, 16},
    {Doing::Raise, 5},
    {Doing::Resolution, 4},
    {Doing::Stop, 12},
    {Doing::Ctrl, 5},
    {Doing::MoveMouse, 10},
    {Doing::HoldButton, 5},
}};
// A moving hand moves the pointer this often.
constexpr std::int32_t kMouseStepMs = 16;

// The screen sizes that a `Resolution` action switches between, drawn with equal odds.
constexpr std::array<Size, 5> kResolutions = {{{1920, 1080}, {1366, 768}, {1280, 1024}, {2560, 1440}, {1024, 768}}};
// The second monitor lies left of the primary screen.
constexpr std::int32_t kSecondMonitorWidth = 1920;

}  // namespace

// The generator is seeded only here, so every later draw depends on the seed and on the order of
// the draws.
RandomUser::RandomUser(test::Program& program, std::uint64_t seed) : program_(program), random_(seed) {}

// Both bounds are included, as with `std::uniform_int_distribution`, so callers keep `low` no
// greater than `high`.
std::int64_t RandomUser::Draw(std::int64_t low, std::int64_t high) {
  return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
}

void RandomUser::Begin() {
  OpenGame();
  DoSomething();
}

void RandomUser::DoSomething() {
  int total = 0;
  for (const Weighted& w : kWeights) total += w.weight;
  // The weights sum to 92, so `pick` lies in 0..91. With a pick of 25, Move (20) is passed and
  // leaves 5, which is below Resize's 6, so Resize is chosen.
  int pick = static_cast<int>(Draw(0, total - 1));
  for (const Weighted& w : kWeights) {
    if (pick < w.weight) {
      Do(w.doing);
      break;
    }
    pick -= w.weight;
  }
  // Many doings fall within a turn, between its screen copy and its clicks.
  Later([this] { DoSomething(); });
}

// One time in three the delay is short, 10 to 400 ms. Otherwise it is 1 to 12 s.
void RandomUser::Later(std::function<void()> action) {
  // Many doings fall within a turn, between its screen copy and its clicks.
  const std::int64_t delay = Draw(0, 2) == 0 ? Draw(10, 400) : Draw(1000, 12000);
  program_.fake.toolkit.At(TickAfter(program_.Now(), static_cast<std::int32_t>(delay)),
                           [this, action = std::move(action)] {
                             action();
                             // The hook runs after the delayed action. Undoings and the next
                             // `DoSomething` both pass through here, so a test sees the desktop
                             // after each of them.
                             if (afterEachDoing) afterEachDoing();
                           });
}

void RandomUser::Restart() {
  // A Stop and a Ctrl release can each queue a restart. Whichever comes second finds play running
  // and returns, so `onStarted` fires only for a real start.
  if (program_.Running()) return;
  program_.StartStop();
  if (onStarted) onStarted();
}

void RandomUser::Do(Doing doing) {
  fake::FakeDesktop& desktop = program_.fake.desktop;
  test::PracticeBrowser* game = program_.Game();
  switch (doing) {
    case Doing::Move:
      // Actions that need the game return without counting when it is closed. Only a `break`
      // reaches the count at the end.
      if (!game) return;
      {
        const Rect render = desktop.Window(game->Render()).rect;
        const Point at =
            SomewhereFor({static_cast<std::int32_t>(render.Width()), static_cast<std::int32_t>(render.Height())});
        // `at` is where the render area should go. The frame is offset by the border and the
        // toolbar so the render area lands there.
        desktop.MoveTo(game->Frame(), {at.x - test::kBrowserBorder, at.y - test::kBrowserToolbar});
      }
      break;
    case Doing::Resize:
      if (!game) return;
      {
        const Size render = SomeRenderSize();
        // The frame adds a border on each side, the toolbar above and a border below.
        desktop.ResizeWindow(game->Frame(), {render.width + 2 * test::kBrowserBorder,
                                             render.height + test::kBrowserToolbar + test::kBrowserBorder});
      }
      break;
    case Doing::Minimise:
      // Skipping an already minimised window keeps one pending restore per window. The restore
      // checks `Exists` because the browser may have been closed in the meantime.
      if (!game || desktop.Window(game->Frame()).minimized) return;
      desktop.Window(game->Frame()).minimized = true;
      Later([this, frame = game->Frame()] {
        if (program_.fake.desktop.Exists(frame)) program_.fake.desktop.Window(frame).minimized = false;
      });
      break;
    case Doing::Close:
      if (!game) return;
      program_.CloseGame();
      Later([this] { OpenGame(); });
      break;
    case Doing::Cover:
      if (!game) return;
      // The cover is created now, and only its handle waits for the later close.
      Later([this, cover = CoverACorner()] { program_.fake.desktop.Close(cover); });
      break;
    case Doing::Raise:
      if (!game) return;
      desktop.BringToTop(game->Frame());
      break;
    case Doing::Resolution:
      desktop.SetScreenSize(kResolutions[static_cast<std::size_t>(Draw(0, kResolutions.size() - 1))]);
      break;
    case Doing::Stop:
      if (!program_.Running()) return;
      program_.StartStop();
      Later([this] { Restart(); });
      break;
    case Doing::Ctrl: {
      if (!program_.Running()) return;
      program_.fake.keys.controlDown = true;
      const std::int64_t held = Draw(20, 150);
      // Play restarts only once the key is up: a Start while Ctrl is still
      // held would be stopped again at once, and nothing would restart it.
      program_.fake.toolkit.At(TickAfter(program_.Now(), static_cast<std::int32_t>(held)), [this] {
        program_.fake.keys.controlDown = false;
        Later([this] { Restart(); });
      });
      break;
    }
    case Doing::MoveMouse:
      MoveMouseUntil(TickAfter(program_.Now(), static_cast<std::int32_t>(Draw(kMouseStepMs, 2500))));
      break;
    case Doing::HoldButton: {
      fake::FakePointer& pointer = program_.fake.pointer;
      if (pointer.userHoldsButton) return;
      pointer.userHoldsButton = true;
      const std::int64_t held = Draw(20, 4000);
      // Holds cannot overlap, because a second one returns early while the button is held.
      program_.fake.toolkit.At(TickAfter(program_.Now(), static_cast<std::int32_t>(held)),
                               [&pointer] { pointer.userHoldsButton = false; });
      break;
    }
  }
  // Counts only actions that got past their early returns.
  ++counts_[static_cast<std::size_t>(doing)];
}

// The pointer wanders over the whole screen, the game included, until `end`.
void RandomUser::MoveMouseUntil(std::int32_t end) {
  const Size screen = program_.fake.desktop.ScreenSize();
  program_.fake.pointer.position = {static_cast<std::int32_t>(Draw(0, screen.width - 1)),
                                    static_cast<std::int32_t>(Draw(0, screen.height - 1))};
  const std::int32_t next = TickAfter(program_.Now(), kMouseStepMs);
  // The pointer jumps to a random spot every `kMouseStepMs`. The walk ends when `TicksUntil` of
  // `end` and the next step is negative.
  if (TicksUntil(end, next) < 0) return;
  program_.fake.toolkit.At(next, [this, end] { MoveMouseUntil(end); });
}

void RandomUser::OpenGame() {
  // Half the time the game opens at `kGameArea`, otherwise at a random size.
  const Size render = Draw(0, 1) == 0 ? kGameArea : SomeRenderSize();
  // Each opened game gets its own seed from the user's generator, so reopened games differ but
  // repeat with the run.
  program_.OpenGame({static_cast<std::uint64_t>(Draw(1, 1 << 30)), 0.05, std::nullopt}, SomewhereFor(render), render);
}

Size RandomUser::SomeRenderSize() {
  return {static_cast<std::int32_t>(Draw(300, 1400)), static_cast<std::int32_t>(Draw(200, 900))};
}

Point RandomUser::SomewhereFor(Size render) {
  const Size screen = program_.fake.desktop.ScreenSize();
  // `y` runs from a quarter of the render height above the screen to where the bottoms align. With
  // a screen height of 768 and a render height of 900, the range is -225..0, because `max` clamps
  // the upper bound.
  const std::int64_t y = Draw(-render.height / 4, std::max<std::int64_t>(screen.height - render.height, 0));
  // Each of the three unusual placements has a chance of 1 in 10, and the primary screen gets the
  // remaining 7 in 10.
  switch (Draw(0, 9)) {
    case 0:  // partly off the right edge
      // With a screen width of 1920 and a render width of 1000, `x` lies in 920..1870, so at least
      // 50 px stay on screen.
      return {static_cast<std::int32_t>(Draw(screen.width - render.width, screen.width - 50)),
              static_cast<std::int32_t>(y)};
    case 1:  // on the second monitor
      // The right edge is at most 0, so the whole render area is left of the primary screen.
      return {static_cast<std::int32_t>(Draw(-kSecondMonitorWidth, -render.width)), static_cast<std::int32_t>(y)};
    case 2:  // across both monitors
      // The left edge runs from 50 px short of the full width to -1, so each monitor shows at
      // least 1 px.
      return {static_cast<std::int32_t>(Draw(-render.width + 50, -1)), static_cast<std::int32_t>(y)};
    default:  // on the primary screen
      return {static_cast<std::int32_t>(Draw(0, std::max<std::int64_t>(screen.width - render.width, 0))),
              static_cast<std::int32_t>(y)};
  }
}

WindowHandle RandomUser::CoverACorner() {
  // Only called by `Cover`, after it has checked that the game is open.
  const Rect area = program_.fake.desktop.Window(program_.Game()->Render()).rect;
  const Point corner{Draw(0, 1) == 0 ? area.left : area.right, Draw(0, 1) == 0 ? area.top : area.bottom};
  fake::FakeWindow cover;
  cover.title = "Untitled - Notepad";
  cover.className = "Notepad";
  const std::int64_t w = Draw(20, 300);
  const std::int64_t h = Draw(20, 200);
  // The cover always contains the corner. With `w` = 100 and a draw of 30, it spans from
  // corner.x-30 to corner.x+70.
  const std::int64_t left = corner.x - Draw(0, w);
  const std::int64_t top = corner.y - Draw(0, h);
  cover.rect = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(left + w),
                static_cast<std::int32_t>(top + h)};
  return program_.fake.desktop.Create(cover);
}

}  // namespace gw::sim
