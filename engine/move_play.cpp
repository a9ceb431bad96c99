#include "engine/move_play.h"

#include "engine/board_reading.h"
#include "engine/cell_geometry.h"
#include "engine/move_search.h"
#include "engine/waits.h"

namespace gw {

namespace {

// Settle times after the two clicks (added to the turn delay), the pause
// between them, and the wait when there is no move.
constexpr std::int32_t kFirstClickSettle = 100;
constexpr std::int32_t kBetweenClicks = 50;
constexpr std::int32_t kSecondClickSettle = 1000;
constexpr std::int32_t kNoMoveWait = 200;

// Each click point draws its own two numbers, the first for x, the second for y.
Point DrawClickPoint(const Turn& turn, Cell cell) {
  const double r1 = turn.random.Next();
  const double r2 = turn.random.Next();
  return CheckedClickPoint(turn, CellClickPoint(turn.Origin(), cell, r1, r2));
}

struct MovePoints {
  Point first;
  Point second;
};

// Both points of a move are drawn, and held to the copy, before its first
// click, so that a point beside the copy never leaves a move half made.
MovePoints DrawMovePoints(const Turn& turn, const Move& move) {
  const Point first = DrawClickPoint(turn, move.first);
  return {first, DrawClickPoint(turn, move.second)};
}

void PlaySwap(const Turn& turn, const Move& move) {
  Toolkit& toolkit = turn.platform.toolkit;
  Pause(toolkit, turn.platform.clock, PreClickPause(turn.delay));
  if (!IsRunning(toolkit)) return;
  // The points are drawn and the game looked at before the label turns bold,
  // so a fault never leaves it bold; nothing waits between look and click.
  const MovePoints points = DrawMovePoints(turn, move);
  CheckBeforeClick(turn, points.first);
  toolkit.SetLabelBold(Label::lblInfo, true);
  ClickAt(turn.platform, points.first, turn.delay + kFirstClickSettle);
  toolkit.SetLabelBold(Label::lblInfo, false);
  Pause(toolkit, turn.platform.clock, turn.delay + kBetweenClicks);
  if (!IsRunning(toolkit)) return;
  ClickInGame(turn, points.second, turn.delay + kSecondClickSettle);
}

void PlayBomb(const Turn& turn, const Move& move) {
  Toolkit& toolkit = turn.platform.toolkit;
  Pause(toolkit, turn.platform.clock, PreClickPause(turn.delay));
  if (!IsRunning(toolkit)) return;
  const MovePoints points = DrawMovePoints(turn, move);
  ClickInGame(turn, points.first, turn.delay + kFirstClickSettle);
  if (!IsRunning(toolkit)) return;
  ClickInGame(turn, points.second, turn.delay + kSecondClickSettle);
}

}  // namespace

void PlayBoard(const Turn& turn) {
  const Move move = ChooseMove(ReadBoard(turn.copy, turn.Origin()));
  Toolkit& toolkit = turn.platform.toolkit;
  if (move.kind == MoveKind::None) {
    ShowStatusOnce(toolkit, move.status);
    Pause(toolkit, turn.platform.clock, kNoMoveWait);
    return;
  }
  toolkit.SetLabelText(Label::lblInfo, move.status);
  if (move.kind == MoveKind::Swap) {
    PlaySwap(turn, move);
  } else {
    PlayBomb(turn, move);
  }
}

}  // namespace gw
