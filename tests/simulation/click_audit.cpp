/*
 * Watches a simulated run of the program and counts each click or turn that breaks a rule, by
 * kind, keeping the first 16 as worded examples beside running figures. The constructor hooks the
 * screen copy, pointer press, pointer release and user mouse reports, so all checks run from those
 * callbacks. Each copy ends the previous turn's checks and opens a new TurnRecord. A press is
 * checked against the turn's state, its target and the desktop, and stores the game's counters.
 * The matching release compares them with the game's counters to judge what the click did. Finish
 * closes the last turn.
 */
#include "tests/simulation/click_audit.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "engine/board_table.h"
#include "engine/cell_geometry.h"
#include "engine/game_area.h"
#include "engine/user_mouse.h"
#include "platform/ticks.h"
#include "practice_game/dialogues.h"

namespace gw::sim {

namespace {

// Worded names looked up by a Breach value cast to an index, in Note and Describe, so each entry's
// position must match its enum value.
constexpr std::array<const char*, kBreachKinds> kBreachNames = {
    "turn while stopped",
    "turn while snoozing",
    "turn without a game window",
    "turn with a corner covered",
    "turn ended without a decision",
    "click while stopped",
    "click while snoozing",
    "click while the user held a mouse button",
    "first click too soon after the user's move or button",
    "second click too soon after the user's move or button",
    "click outside any turn",
    "third click in one turn",
    "click outside the copied area",
    "click off its target",
    "swap of cells that are not neighbours",
    "swap left half done without a stop",
    "stray click",
    "wasted swap",
    "first click completed a swap",
    "second click made no move",
    "dialogue not dismissed",
    "click not on the game",
    "game moved, resized or closed since the copy",
    "corner covered at the click",
    "click taken with a selection left from an earlier turn",
};

// Texts a turn shows only when the label does not show them already.
constexpr std::array<std::string_view, 3> kOnceTexts = {"No matches", "Paused", "No pause button"};

Point Offset(Point p, Point by) { return {p.x + by.x, p.y + by.y}; }

std::string RectText(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " + std::to_string(r.Width()) + " x " +
         std::to_string(r.Height());
}

// The cell whose click rectangle, as the engine places it for `origin`, holds `at`.
std::optional<practice::CellPos> AimedCell(Point origin, Point at) {
  // Scans rows and columns from 1 to kBoardSize and returns the first cell whose click square
  // holds the point, or nothing when none does. The square starts kCellClickInset right of and
  // below the cell's reference point and reaches kCellClickSpread further on each axis.
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int column = 1; column <= kBoardSize; ++column) {
      const Point ref = CellReferencePoint(origin, {column, row});
      const Rect click{ref.x + kCellClickInset, ref.y + kCellClickInset, ref.x + kCellClickInset + kCellClickSpread,
                       ref.y + kCellClickInset + kCellClickSpread};
      if (click.Contains(at)) return practice::CellPos{column, row};
    }
  }
  return std::nullopt;
}

}  // namespace

// The hooks capture this and program_ is a reference, so the audit must stay at one address and
// outlive none of the program's callbacks while they are set.
ClickAudit::ClickAudit(test::Program& program) : program_(program) {
  program_.screen.onCopyBegins = [this] { OnCopyBegins(); };
  program_.pointer.onPress = [this](Point at) { OnPress(at); };
  program_.pointer.onReleased = [this](Point) { OnReleased(); };
  // A pointer may be reported late: the program can know of the user's hand
  // only once the system told of it.
  program_.fake.pointer.onUserMouseReported = [this](std::int32_t tick) { OnMouseReported(tick); };
}

// Without this the last turn's decision and half-swap checks would never run, since EndTurn
// otherwise runs only when the next copy begins. With turn_ cleared, a later press is noted as a
// click outside any turn, and a second Finish does nothing.
void ClickAudit::Finish() {
  EndTurn();
  turn_.reset();
}

// Sums the counts of every kind before ClickOffGame in enum order; that kind and all that follow
// it are left out.
int ClickAudit::ProgramBreaches() const {
  return std::accumulate(counts_.begin(), counts_.begin() + static_cast<std::ptrdiff_t>(Breach::ClickOffGame), 0);
}

// The three kinds DesktopChanged notes as the desktop stands at the moment of a click.
int ClickAudit::ClickTimeBreaches() const {
  return Count(Breach::ClickOffGame) + Count(Breach::GameMovedSinceCopy) + Count(Breach::CornerCoveredAtClick);
}

// One line per kind with a nonzero count, in enum order, then the kept examples indented in the
// order they were noted.
std::string ClickAudit::Describe() const {
  std::ostringstream out;
  for (std::size_t i = 0; i < counts_.size(); ++i) {
    if (counts_[i] > 0) out << kBreachNames[i] << ": " << counts_[i] << "\n";
  }
  for (const std::string& example : examples_) out << "  " << example << "\n";
  return out.str();
}

// Every breach is counted, but only the first 16 are worded; for example ThirdClick noted at tick
// 500 with no detail reads "third click in one turn at tick 500".
void ClickAudit::Note(Breach breach, std::string what) {
  ++counts_[static_cast<std::size_t>(breach)];
  if (examples_.size() < 16) {
    examples_.push_back(std::string(kBreachNames[static_cast<std::size_t>(breach)]) + " at tick " +
                        std::to_string(program_.Now()) + (what.empty() ? "" : ": " + what));
  }
}

// True only when every corner test point, taken from the area's top-left, lands on the render
// window; one point over another window makes it false.
bool ClickAudit::CornersOver(WindowHandle render, const Rect& area) const {
  const fake::FakeDesktop& desktop = program_.fake.desktop;
  return std::all_of(kCornerTestPoints.begin(), kCornerTestPoints.end(), [&](Point corner) {
    return desktop.TargetAt(Offset({area.left, area.top}, corner)) == render;
  });
}

// Ending the previous turn first makes each copy open exactly one turn. The label text and write
// count at the copy are what EndTurn uses to find the turn's decision. render is assigned only
// when the game's render area has the game area's size; turns whose render is 0 are skipped by
// EndTurn, OnDesktopChanged and OnPress.
void ClickAudit::OnCopyBegins() {
  EndTurn();
  ++figures_.turns;
  TurnRecord turn;
  turn.tick = program_.Now();
  turnTicks_.push_back(turn.tick);
  turn.labelAtCopy = program_.fake.toolkit.LabelText(Label::lblInfo);
  turn.writesAtCopy = program_.fake.toolkit.infoWrites.size();
  if (!program_.Running()) Note(Breach::TurnWhileStopped);
  if (program_.Snoozing()) Note(Breach::TurnWhileSnoozing);
  test::PracticeBrowser* game = program_.Game();
  if (game == nullptr || program_.fake.desktop.IsMinimized(game->Frame())) {
    Note(Breach::TurnWithoutGame);
  } else {
    turn.area = program_.fake.desktop.Window(game->Render()).rect;
    if (turn.area.Width() != kGameArea.width || turn.area.Height() != kGameArea.height) {
      Note(Breach::TurnWithoutGame, "render area of the wrong size");
    } else {
      turn.render = game->Render();
      const Size screen = program_.fake.desktop.ScreenSize();
      // The part of the render area that lies on screen: an area from -30 to 770 across on a
      // screen 1024 wide is copied from 0 to 770.
      turn.copied = {std::max(turn.area.left, 0), std::max(turn.area.top, 0), std::min(turn.area.right, screen.width),
                     std::min(turn.area.bottom, screen.height)};
      // The row chooses button or board checks for the turn's clicks, and a selection left at the
      // copy sends the responses to JudgeLeftover.
      turn.row = game->Game().Page().row;
      turn.selectionLeft = game->Game().Page().selected;
      if (!CornersOver(turn.render, turn.area)) Note(Breach::TurnWithCornerCovered);
    }
  }
  turn_ = std::move(turn);
}

void ClickAudit::EndTurn() {
  if (!turn_ || turn_->render == 0) return;
  // The turn decides from its copy without waiting, so what it decided is
  // the first text written at the copy's tick, unless the label already
  // showed a text that is written only once.
  const auto& writes = program_.fake.toolkit.infoWrites;
  // Only the first write after the copy counts, and only if it carries the copy's tick: with 5
  // writes at the copy, writes[5] must exist and be stamped with the turn's tick.
  const bool written = writes.size() > turn_->writesAtCopy && writes[turn_->writesAtCopy].tick == turn_->tick;
  const bool shown = std::find(kOnceTexts.begin(), kOnceTexts.end(), turn_->labelAtCopy) != kOnceTexts.end();
  if (!written && !shown) Note(Breach::TurnWithoutDecision, "label showed \"" + turn_->labelAtCopy + "\"");
  // A move stops after its first click only when play stops, which Stop
  // shows in the label, or when the game was disturbed before its second.
  if (turn_->row == practice::kBoardRow && turn_->clicks == 1) {
    // Searches only the writes made since the first click.
    const bool stopped = std::any_of(writes.begin() + static_cast<std::ptrdiff_t>(turn_->writesAtFirstClick),
                                     writes.end(), [](const auto& w) { return w.text == "Paused"; });
    // A first click that paired with a jewel left selected made a whole swap.
    if (!stopped && !turn_->disturbedAfterFirstClick && !turn_->pairedWithLeftover) Note(Breach::SwapLeftHalfDone);
  }
}

// Matters only between a turn's first and second click. A closed, moved or resized render window,
// or a covered corner, marks the turn disturbed, which excuses a move left after one click in
// EndTurn.
void ClickAudit::OnDesktopChanged() {
  if (!turn_ || turn_->render == 0 || turn_->clicks != 1) return;
  fake::FakeDesktop& desktop = program_.fake.desktop;
  if (!desktop.Exists(turn_->render) || desktop.Window(turn_->render).rect != turn_->area ||
      !CornersOver(turn_->render, turn_->area)) {
    turn_->disturbedAfterFirstClick = true;
  }
}

// The latest report's tick, which OnPress measures each later click from.
void ClickAudit::OnMouseReported(std::int32_t tick) {
  userUsedMouse_ = tick;
  // A move rightly stops after its first click then.
  if (turn_ && turn_->clicks == 1) turn_->disturbedAfterFirstClick = true;
}

// Clearing pending_ first means a press that returns early leaves nothing for OnReleased to judge.
// first is decided before the click count grows, and a press with no turn counts as a first click.
void ClickAudit::OnPress(Point at) {
  ++figures_.clicks;
  pending_.reset();
  if (!program_.Running()) Note(Breach::ClickWhileStopped);
  if (program_.Snoozing()) Note(Breach::ClickWhileSnoozing);
  if (program_.fake.pointer.userHoldsButton) Note(Breach::ClickWhileButtonHeld);
  const bool first = !turn_ || turn_->clicks == 0;
  ++(first ? figures_.firstClicks : figures_.secondClicks);
  if (userUsedMouse_) {
    const std::int32_t since = TicksUntil(program_.Now(), *userUsedMouse_);
    if (since < kMouseStillMs) {
      Note(first ? Breach::FirstClickSoonAfterMouseUse : Breach::SecondClickSoonAfterMouseUse,
           std::to_string(since) + " ms after");
    }
  }
  // Such a click is only counted; with no usable render there is no aim or desktop to check.
  if (!turn_ || turn_->render == 0) {
    Note(Breach::ClickWithoutTurn);
    return;
  }
  TurnRecord& turn = *turn_;
  // index is the count before this click: 0 for the first, 1 for the second, and 2 or more is
  // noted as a third.
  const int index = turn.clicks++;
  // Marks where EndTurn starts looking for "Paused" after a lone first click.
  if (index == 0) turn.writesAtFirstClick = program_.fake.toolkit.infoWrites.size();
  if (index >= 2) Note(Breach::ThirdClick);
  if (!turn.copied.Contains(at)) {
    Note(Breach::ClickOutsideCopiedArea,
         "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") beside " + RectText(turn.copied));
  }
  CheckAim(turn, at, index);
  if (DesktopChanged(turn, at)) return;  // the game's answer says nothing about the program then
  // The game's counters as they stand at the press; OnReleased compares them after the release to
  // learn what the click did.
  pending_ = PendingClick{index, program_.Game()->Game().Stats()};
}

void ClickAudit::CheckAim(TurnRecord& turn, Point at, int index) {
  const Point origin{turn.area.left, turn.area.top};
  // Coordinates are relative to the render area's top-left: with the origin at (200, 100), a click
  // at (250, 130) on row 3 reads "(50, 30) on screen 3".
  const std::string where = "(" + std::to_string(at.x - origin.x) + ", " + std::to_string(at.y - origin.y) +
                            ") on screen " + std::to_string(turn.row);
  if (turn.row != practice::kBoardRow) {
    ++figures_.buttonClicks;
    const Rect button = practice::ButtonOfRow(turn.row);
    const Rect onScreen{origin.x + button.left, origin.y + button.top, origin.x + button.right,
                        origin.y + button.bottom};
    if (!onScreen.Contains(at)) Note(Breach::ClickOffTarget, where);
    return;
  }
  ++figures_.boardClicks;
  const std::optional<practice::CellPos> cell = AimedCell(origin, at);
  if (!cell) {
    Note(Breach::ClickOffTarget, where);
  } else if (index == 0) {
    turn.firstCell = cell;
  } else {
    turn.secondCell = cell;
    // A second click is compared only with a first click that hit a cell.
    if (turn.firstCell && !practice::Adjacent(*turn.firstCell, *cell)) Note(Breach::SwapNotNeighbours, where);
  }
}

// Each disturbance is noted on its own, so one click can add several breaches. A closed window
// returns at once because it has no rectangle to compare. Any true result makes OnPress skip
// judging the game's response.
bool ClickAudit::DesktopChanged(const TurnRecord& turn, Point at) {
  fake::FakeDesktop& desktop = program_.fake.desktop;
  bool changed = false;
  if (const WindowHandle under = desktop.TargetAt(at); under != turn.render) {
    Note(Breach::ClickOffGame,
         under == 0 ? "no window there" : "on a window of class " + desktop.Window(under).className);
    changed = true;
  }
  if (!desktop.Exists(turn.render)) {
    Note(Breach::GameMovedSinceCopy, "closed");
    return true;
  }
  const Rect now = desktop.Window(turn.render).rect;
  if (now != turn.area) {
    Note(Breach::GameMovedSinceCopy, "from " + RectText(turn.area) + " to " + RectText(now));
    changed = true;
  }
  if (!CornersOver(turn.render, now)) {
    Note(Breach::CornerCoveredAtClick);
    changed = true;
  }
  return changed;
}

// A release with no stored press is ignored, and resetting pending_ judges each press at most
// once.
void ClickAudit::OnReleased() {
  if (!pending_ || !turn_) return;
  const PendingClick click = *pending_;
  pending_.reset();
  JudgeResponse(*turn_, click, program_.Game()->Game());
}

// Board turns that began with a selection left over are judged by JudgeLeftover instead. Otherwise
// any stray click counts; a dialogue row must raise the dismissed count; a first board click must
// make no move; a second must make a move that is not wasted.
void ClickAudit::JudgeResponse(TurnRecord& turn, const PendingClick& click, const practice::PracticeGame& game) {
  if (turn.row == practice::kBoardRow && turn.selectionLeft) {
    JudgeLeftover(turn, click, game);
    return;
  }
  const practice::Counters& before = click.before;
  const practice::Counters& after = game.Stats();
  if (after.strayClicks != before.strayClicks) Note(Breach::StrayClick);
  if (turn.row != practice::kBoardRow) {
    if (after.dialoguesDismissed == before.dialoguesDismissed) {
      Note(Breach::DialogueNotDismissed, "screen " + std::to_string(turn.row));
    } else {
      ++figures_.dialoguesDismissed;
    }
  } else if (click.index == 0) {
    if (after.moves != before.moves) Note(Breach::UnintendedMove);
  } else if (after.moves == before.moves) {
    Note(Breach::SwapNotMade);
  } else if (after.wastedSwaps != before.wastedSwaps) {
    Note(Breach::WastedSwap);
  } else {
    ++figures_.swapsMade;
  }
}

void ClickAudit::JudgeLeftover(TurnRecord& turn, const PendingClick& click, const practice::PracticeGame& game) {
  // A first click on a cell that is no neighbour of the leftover takes the
  // selection over, and the turn goes on as meant. One beside it pairs with
  // it, which is the swap chosen only when the second click aims at the
  // leftover itself. Any other click on the leftover, or beside it, makes a
  // swap nobody chose or clears the selection.
  const practice::Counters& before = click.before;
  const practice::Counters& after = game.Stats();
  const bool moved = after.moves != before.moves;
  const practice::CellPos leftover = *turn.selectionLeft;
  // The game's selection now being the first click's cell means the click took the selection over,
  // so the leftover no longer matters.
  if (click.index == 0 && !moved && game.Page().selected == turn.firstCell) {
    turn.selectionLeft.reset();
    return;
  }
  // Setting pairedWithLeftover lets EndTurn accept the single click, and lets the second click be
  // judged against the leftover.
  if (click.index == 0 && moved && turn.firstCell && practice::Adjacent(*turn.firstCell, leftover)) {
    turn.pairedWithLeftover = true;
    if (after.wastedSwaps != before.wastedSwaps) Note(Breach::WastedSwap);
    return;
  }
  if (click.index == 1 && turn.pairedWithLeftover && turn.secondCell == leftover) {
    turn.selectionLeft.reset();
    return;
  }
  // Everything else is a breach; the figures further split such clicks into stray ones, moves made
  // and, among those, wasted swaps.
  Note(Breach::LeftoverSelection);
  if (after.strayClicks != before.strayClicks) ++figures_.leftoverStrays;
  if (moved) {
    ++figures_.leftoverMoves;
    if (after.wastedSwaps != before.wastedSwaps) ++figures_.leftoverWasted;
  }
}

}  // namespace gw::sim
