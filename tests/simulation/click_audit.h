#pragma once
// Watches every screen copy and every click of a simulated run and holds
// each click to the turn whose copy it was aimed by: inside the render area
// as it was at the copy, inside the rectangle of the button or cell that the
// copy showed, never while stopped or snoozing or under the user's hand, at
// most two per turn, and taken by the game as the move or dismissal it was
// meant to be.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "practice_game/practice_game.h"
#include "tests/support/program.h"

namespace gw::sim {

enum class Breach {
  // The program's own doing: it decides everything from the turn's copy.
  TurnWhileStopped,
  TurnWhileSnoozing,
  TurnWithoutGame,  // no game window of 848 x 600 at the copy
  TurnWithCornerCovered,
  TurnWithoutDecision,  // a turn that ended without showing what it decided: a fault
  ClickWhileStopped,
  ClickWhileSnoozing,
  ClickWhileButtonHeld,  // the user held a mouse button down
  // Less than kMouseStillMs after the system reported the user's move or
  // button: a turn's first click (a dialogue's or a swap's), and a swap's
  // second.
  FirstClickSoonAfterMouseUse,
  SecondClickSoonAfterMouseUse,
  ClickWithoutTurn,
  ThirdClick,
  ClickOutsideCopiedArea,  // outside the render area at the copy, or off the screen then
  ClickOffTarget,          // not on the button or a cell of the screen copied
  SwapNotNeighbours,
  SwapLeftHalfDone,  // one click on the board, and play was not stopped after it
  StrayClick,        // the game counted a click on nothing
  WastedSwap,
  UnintendedMove,  // a first click completed a swap
  SwapNotMade,     // a second click made no move
  DialogueNotDismissed,
  // The desktop changed after the copy, during the turn's waits.
  ClickOffGame,        // another window, or none, under the click
  GameMovedSinceCopy,  // moved, resized or closed
  CornerCoveredAtClick,
  // The game still held a cell selected by an earlier swap left half done
  // (stopped between its clicks, or a click that missed the game), and took
  // a click of this turn as the other half.
  LeftoverSelection,
};
inline constexpr int kBreachKinds = static_cast<int>(Breach::LeftoverSelection) + 1;

struct AuditFigures {
  std::int64_t turns = 0;
  std::int64_t clicks = 0;
  std::int64_t firstClicks = 0;   // a turn's first: a dialogue's or a swap's
  std::int64_t secondClicks = 0;  // a swap's second, and any third
  std::int64_t buttonClicks = 0;
  std::int64_t boardClicks = 0;
  std::int64_t swapsMade = 0;
  std::int64_t dialoguesDismissed = 0;
  // Moves the game made of a leftover selection and a first click, how many
  // of them were wasted, and clicks the game found no use for after them.
  std::int64_t leftoverMoves = 0;
  std::int64_t leftoverWasted = 0;
  std::int64_t leftoverStrays = 0;  // a leftover move ended the level: the second click met its dialogue
};

class ClickAudit {
 public:
  explicit ClickAudit(test::Program& program);
  ClickAudit(const ClickAudit&) = delete;
  ClickAudit& operator=(const ClickAudit&) = delete;

  // Judges the last turn; call once the run is over.
  void Finish();
  // Call whenever the desktop may have changed under the program: a move
  // rightly stops after its first click when the game was disturbed then.
  void OnDesktopChanged();
  // Call when the user chose Start: the hand that chose it holds nothing
  // back, and a move made before it is past.
  void OnStarted() { userUsedMouse_.reset(); }

  int Count(Breach breach) const { return counts_[static_cast<std::size_t>(breach)]; }
  // Breaches of the program's own doing.
  int ProgramBreaches() const;
  // Clicks made although the game had moved or been covered since the copy.
  int ClickTimeBreaches() const;
  const AuditFigures& Figures() const { return figures_; }
  // The tick of every turn's screen copy, in order.
  const std::vector<std::int32_t>& TurnTicks() const { return turnTicks_; }
  // The first breaches, each with its tick and what it concerned.
  std::string Describe() const;

 private:
  struct TurnRecord {
    std::int32_t tick = 0;
    WindowHandle render = 0;  // 0: no game window to copy
    Rect area;
    Rect copied;  // the part of the area on the screen: all the turn could see
    int row = 0;  // the screen the game showed
    std::string labelAtCopy;
    std::size_t writesAtCopy = 0;
    // The cell the game held selected at the copy, until a click took the
    // selection over or paired with it.
    std::optional<practice::CellPos> selectionLeft;
    // The first click paired with the selection left: a swap of the program's
    // choice only if the second click aims at the selected cell.
    bool pairedWithLeftover = false;
    int clicks = 0;
    std::optional<practice::CellPos> firstCell;
    std::optional<practice::CellPos> secondCell;
    std::size_t writesAtFirstClick = 0;
    bool disturbedAfterFirstClick = false;  // moved, resized, closed, minimised or a corner covered
  };
  struct PendingClick {
    int index;
    practice::Counters before;
  };

  void OnCopyBegins();
  void OnPress(Point at);
  void OnReleased();
  void OnMouseReported(std::int32_t tick);
  void EndTurn();
  void CheckAim(TurnRecord& turn, Point at, int index);
  bool DesktopChanged(const TurnRecord& turn, Point at);
  void JudgeLeftover(TurnRecord& turn, const PendingClick& click, const practice::PracticeGame& game);
  void JudgeResponse(TurnRecord& turn, const PendingClick& click, const practice::PracticeGame& game);
  bool CornersOver(WindowHandle render, const Rect& area) const;
  void Note(Breach breach, std::string what = {});

  test::Program& program_;
  std::optional<TurnRecord> turn_;
  std::optional<PendingClick> pending_;
  std::array<int, kBreachKinds> counts_{};
  std::vector<std::string> examples_;
  AuditFigures figures_;
  std::vector<std::int32_t> turnTicks_;
  // When the system last reported a move of the user's pointer, or a button
  // the user pressed or released.
  std::optional<std::int32_t> userUsedMouse_;
};

}  // namespace gw::sim
