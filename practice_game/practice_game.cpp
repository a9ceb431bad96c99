/*
 * Runs the practice game as a state machine over page_. A click goes to the shown dialogue's
 * button, or, on the board, it selects a cell, swaps it with an adjacent selection, or opens the
 * pause screen. Each move updates counters and then either advances the script or applies the
 * level rules. A script, when given, overrides the normal flow until its last step and resumes
 * whenever the board shows and its pending moves are used up.
 */
#include "practice_game/practice_game.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "practice_game/board_generator.h"
#include "practice_game/moves.h"
#include "practice_game/page_layout.h"

namespace gw::practice {

namespace {

template <typename Pick>
int RandomRow(GameRandom& random, Pick pick) {
  std::vector<int> rows;
  for (const Dialogue& dialogue : kDialogues) {
    if (pick(dialogue)) rows.push_back(dialogue.row);
  }
  // At least one dialogue must pass pick, because the result indexes the gathered rows.
  return rows[static_cast<std::size_t>(random.Below(static_cast<int>(rows.size())))];
}

}  // namespace

// Level 1: 25 moves, target 700, 2 blocked cells; level 3: target 1300, 4 blocked; from level 11
// the blocked cells stay at 12.
LevelRules RulesOfLevel(int level) { return {25, 700 + 300 * (level - 1), std::min(level + 1, 12)}; }

PracticeGame::PracticeGame(GameOptions options) : options_(std::move(options)), random_(options_.seed) {
  StartLevel(1);
  if (options_.script) {
    RunScript();
  } else {
    Show(kNewGameRow);
  }
}

void PracticeGame::Click(Point page) {
  ++counters_.clicks;
  if (page_.row != kBoardRow) {
    ClickDialogue(page);
  } else if (const std::optional<CellPos> cell = CellAt(page)) {
    ClickCell(*cell);
  } else if (kPauseButton.Contains(page)) {
    page_.selected.reset();
    Show(kPausedRow);
  } else {
    ++counters_.strayClicks;
  }
}

void PracticeGame::Advance(int milliseconds) {
  if (page_.row != kPausedRow) return;
  pausedLeft_ -= milliseconds;
  if (pausedLeft_ > 0) return;
  // RunScript stops at any dialogue, so lifting the pause resumes it.
  page_.row = kBoardRow;
  if (ScriptRunning()) RunScript();
}

void PracticeGame::ClickDialogue(Point page) {
  if (ButtonOfRow(page_.row).Contains(page)) {
    ++counters_.dialoguesDismissed;
    Dismiss();
  } else {
    ++counters_.strayClicks;
  }
}

void PracticeGame::ClickCell(CellPos cell) {
  const Cell& content = page_.board[cell];
  if (content.code == kEmpty || content.blocked) {
    ++counters_.strayClicks;
  } else if (page_.selected == cell) {
    page_.selected.reset();
  } else if (page_.selected && Adjacent(*page_.selected, cell)) {
    const CellPos first = *page_.selected;
    page_.selected.reset();
    Move(first, cell);
  } else {
    // A click on a non-adjacent cell moves the selection instead of swapping.
    page_.selected = cell;
  }
}

void PracticeGame::Move(CellPos a, CellPos b) {
  const MoveOutcome outcome = PlaySwap(page_.board, a, b, random_);
  ++counters_.moves;
  switch (outcome.kind) {
    case MoveKind::Wasted:
      ++counters_.wastedSwaps;
      break;
    case MoveKind::Matching:
      ++counters_.matchingSwaps;
      break;
    case MoveKind::Bomb:
      ++counters_.bombMoves;
      break;
    case MoveKind::Refused:
      break;
  }
  counters_.score += outcome.points;
  page_.score += outcome.points;
  // Every move costs one, wasted swaps included.
  page_.movesLeft = std::max(page_.movesLeft - 1, 0);
  // When HasMove finds no move, the board is regenerated; score and moves left stay.
  if (!HasMove(page_.board)) {
    page_.board = GenerateBoard(random_, RulesOfLevel(page_.level).blockedCells);
  }
  AfterMove();
}

void PracticeGame::AfterMove() {
  if (ScriptRunning()) {
    if (scriptMovesLeft_ > 0 && --scriptMovesLeft_ == 0) RunScript();
    return;
  }
  // The target is checked first, so reaching it on the last move completes the level.
  if (page_.score >= page_.target) {
    Show(RandomRow(random_, [](const Dialogue& d) { return d.role == DialogueRole::LevelDone; }));
  } else if (page_.movesLeft == 0) {
    Show(kGameOverRow);
  } else if (random_.Chance(options_.screenRate)) {
    Show(RandomRow(random_, [](const Dialogue& d) { return d.scheduled; }));
  }
}

void PracticeGame::PutUpNotice() {
  Show(RandomRow(random_, [](const Dialogue& d) { return d.role == DialogueRole::Notice; }));
}

void PracticeGame::Show(int row) {
  page_.row = row;
  page_.selected.reset();
  if (row == kPausedRow) pausedLeft_ = kPausedMilliseconds;
}

void PracticeGame::Dismiss() {
  // The role is read before the row is reset; while a script runs, it is ignored.
  const DialogueRole role = DialogueOfRow(page_.row).role;
  page_.row = kBoardRow;
  if (ScriptRunning()) {
    RunScript();
  } else if (role == DialogueRole::NewGame) {
    StartLevel(1);
  } else if (role == DialogueRole::LevelDone) {
    StartLevel(page_.level + 1);
  } else if (role == DialogueRole::GameOver) {
    Show(kNewGameRow);
  }
}

void PracticeGame::StartLevel(int level) {
  const LevelRules rules = RulesOfLevel(level);
  if (level == 1) page_.score = 0;
  page_.level = level;
  // Targets add up: finishing level 1 at 760 points makes level 2's target 760 + 1000 = 1760.
  page_.target = page_.score + rules.target;
  page_.movesLeft = rules.moves;
  page_.board = GenerateBoard(random_, rules.blockedCells);
}

void PracticeGame::RunScript() {
  const std::vector<ScriptStep>& steps = options_.script->steps;
  // Steps run back to back until one shows a dialogue or asks for moves; AfterMove, Advance and
  // Dismiss call back in. Past the last step, scriptDone_ hands the game to the normal rules.
  while (!scriptDone_ && page_.row == kBoardRow && scriptMovesLeft_ == 0) {
    if (scriptStep_ == steps.size()) {
      scriptDone_ = true;
      break;
    }
    const ScriptStep& step = steps[scriptStep_++];
    if (const Board* board = std::get_if<Board>(&step)) {
      page_.board = *board;
      page_.selected.reset();
    } else if (const ShowScreen* screen = std::get_if<ShowScreen>(&step)) {
      Show(screen->row);
    } else {
      scriptMovesLeft_ = std::get<PlayMoves>(step).count;
    }
  }
}

}  // namespace gw::practice
