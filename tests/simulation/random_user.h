#pragma once
// A user who keeps changing the desktop while the program plays: moves,
// resizes, minimises, closes and reopens the game's browser (on the primary
// screen, partly off it, or on a second monitor left of it at negative
// coordinates), covers its corners with other windows, raises it, changes
// the screen resolution, stops and starts play by menu or Ctrl key, moves
// the mouse and holds its button, at random moments, many of them in the
// middle of a turn.
#include <array>
#include <cstdint>
#include <functional>
#include <random>

#include "tests/support/program.h"

namespace gw::sim {

// Minimising, closing, covering and stopping are each undone a while later.
enum class Doing { Move, Resize, Minimise, Close, Cover, Raise, Resolution, Stop, Ctrl, MoveMouse, HoldButton };
inline constexpr int kDoingKinds = static_cast<int>(Doing::HoldButton) + 1;

class RandomUser {
 public:
  RandomUser(test::Program& program, std::uint64_t seed);
  RandomUser(const RandomUser&) = delete;
  RandomUser& operator=(const RandomUser&) = delete;

  // Opens the game and schedules the first doing; each doing schedules the next.
  void Begin();
  // Doings so far, by kind.
  int Count(Doing doing) const { return counts_[static_cast<std::size_t>(doing)]; }

  // Called after each doing, and after each undoing, has changed the desktop.
  std::function<void()> afterEachDoing;
  // Called when the user started play again.
  std::function<void()> onStarted;

 private:
  void DoSomething();
  void Do(Doing doing);
  // Runs `action` after a random while.
  void Later(std::function<void()> action);
  void Restart();
  void MoveMouseUntil(std::int32_t end);
  void OpenGame();
  Point SomewhereFor(Size render);
  Size SomeRenderSize();
  WindowHandle CoverACorner();
  std::int64_t Draw(std::int64_t low, std::int64_t high);

  test::Program& program_;
  std::mt19937_64 random_;
  std::array<int, kDoingKinds> counts_{};
};

}  // namespace gw::sim
