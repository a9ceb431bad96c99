#include "engine/move_play.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/board_reading.h"
#include "engine/cell_geometry.h"
#include "engine/move_search.h"
#include "engine/waits.h"

namespace gw {

namespace {

// The wait when there is no move.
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

bool Neighbours(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// A jewel that an earlier move left selected pairs with a click beside it,
// a swap the program never chose, and loses its selection to a click on
// itself. A move's first click therefore goes to a cell that is neither
// the selected jewel nor beside it, so that it takes the selection over.
// Two neighbours are never both beside a third cell, so one end of a move
// that leaves the jewel out always serves. A move that includes the jewel
// (chosen only when every move does) is begun at its other cell, which
// either pairs with the jewel, the very swap chosen, or selects the cell
// for the second click to pair with.
bool SafeFirstClick(Cell cell, Cell other, const std::optional<Cell>& selectionLeft) {
  if (!selectionLeft) return true;
  return cell != *selectionLeft && (!Neighbours(cell, *selectionLeft) || other == *selectionLeft);
}

std::pair<Cell, Cell> ClickOrder(const Move& move, const std::optional<Cell>& selectionLeft) {
  if (SafeFirstClick(move.first, move.second, selectionLeft)) return {move.first, move.second};
  return {move.second, move.first};
}

// Both points of a move are drawn, and held to the copy, before its first
// click, so that a point beside the copy never leaves a move half made.
MovePoints DrawMovePoints(const Turn& turn, std::pair<Cell, Cell> cells) {
  const Point first = DrawClickPoint(turn, cells.first);
  return {first, DrawClickPoint(turn, cells.second)};
}

void PlayTwoClicks(const Turn& turn, const Move& move, std::int32_t betweenClicks) {
  Toolkit& toolkit = turn.platform.toolkit;
  PlayMemory& memory = turn.memory;
  const std::optional<Cell> left = memory.selectionLeft;
  const std::pair<Cell, Cell> cells = ClickOrder(move, left);
  // The points are drawn and the game looked at before the label turns bold,
  // so a fault never leaves it bold; nothing waits between look and click.
  const MovePoints points = DrawMovePoints(turn, cells);
  CheckBeforeClick(turn, points.first);
  memory.selectionLeft = cells.first;
  memory.selectionBrowser = turn.game.browser;
  const bool bold = move.kind == MoveKind::Swap;
  if (bold) toolkit.SetLabelBold(Label::lblInfo, true);
  ClickAt(turn.platform, memory.mouse, points.first, turn.delay + kFirstClickSettle);
  if (bold) toolkit.SetLabelBold(Label::lblInfo, false);
  if (betweenClicks > 0) Pause(toolkit, turn.platform.clock, betweenClicks);
  if (!IsRunning(toolkit)) return;
  ClickInGame(turn, points.second, turn.delay + kSecondClickSettle);
  // Had the game still held the jewel, the first click made the swap and
  // the second selected the jewel's cell anew.
  memory.selectionLeft = left == cells.second ? left : std::nullopt;
}

}  // namespace

void PlayBoard(const Turn& turn) {
  PlayMemory& memory = turn.memory;
  if (memory.selectionBrowser != turn.game.browser) memory.selectionLeft.reset();
  const Move move = ChooseMove(ReadBoard(turn.copy, turn.Origin()), memory.selectionLeft);
  Toolkit& toolkit = turn.platform.toolkit;
  if (move.kind == MoveKind::None) {
    ShowStatusOnce(toolkit, move.status);
    Pause(toolkit, turn.platform.clock, kNoMoveWait);
    return;
  }
  toolkit.SetLabelText(Label::lblInfo, move.status);
  Pause(toolkit, turn.platform.clock, PreClickPause(turn.delay));
  if (!IsRunning(toolkit)) return;
  // A swap pauses between its clicks; a bomb move goes on at once.
  PlayTwoClicks(turn, move, move.kind == MoveKind::Swap ? turn.delay + kBetweenClicks : 0);
}

}  // namespace gw
