#pragma once
// The practice game: a match-3 game that answers clicks at page points as
// the real game page does, with its dialogue screens, levels and counters.
// Portable and deterministic: the same seed, script and clicks (and the same
// passing of time) always give the same game.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/geometry.h"
#include "practice_game/dialogues.h"
#include "practice_game/game_random.h"
#include "practice_game/jewels.h"
#include "practice_game/script.h"

namespace gw::practice {

struct GameOptions {
  std::uint64_t seed = 1;
  // The chance, after each move, that a scheduled screen appears; 0 = never.
  double screenRate = 0.05;
  std::optional<Script> script;
};

struct Counters {
  int clicks = 0;  // every click on the page, wherever it lands
  int moves = 0;   // matching swaps + wasted swaps + bomb moves
  int matchingSwaps = 0;
  int wastedSwaps = 0;
  int bombMoves = 0;
  int dialoguesDismissed = 0;  // by a click on their button
  int strayClicks = 0;         // on nothing, or on the page beside a dialogue's button
  std::int64_t score = 0;      // all points of the session
};

struct LevelRules {
  int moves;
  int target;
  int blockedCells;
};
LevelRules RulesOfLevel(int level);

// How long the pause screen stays before it lifts.
constexpr int kPausedMilliseconds = 2500;

// Everything the page shows.
struct PageState {
  Board board;
  int row = kBoardRow;  // the dialogue shown, or kBoardRow
  std::optional<CellPos> selected;
  int level = 1;
  int score = 0;  // of the current game
  int target = 0;
  int movesLeft = 0;
};

class PracticeGame {
 public:
  explicit PracticeGame(GameOptions options);

  // A click at a point of the page, in pixels from its top-left corner.
  void Click(Point page);
  // Time passes; only the pause screen cares.
  void Advance(int milliseconds);
  // Puts up one of the game's notices now, whatever the page shows, as the
  // game does by itself now and then (for tests of what a player sees).
  void PutUpNotice();

  const PageState& Page() const { return page_; }
  const Counters& Stats() const { return counters_; }
  std::uint64_t Seed() const { return options_.seed; }

 private:
  void ClickDialogue(Point page);
  void ClickCell(CellPos cell);
  void Move(CellPos a, CellPos b);
  void AfterMove();
  void Show(int row);
  void Dismiss();
  void StartLevel(int level);
  void RunScript();
  bool ScriptRunning() const { return options_.script && !scriptDone_; }

  GameOptions options_;
  GameRandom random_;
  PageState page_;
  Counters counters_;
  int pausedLeft_ = 0;
  std::size_t scriptStep_ = 0;
  int scriptMovesLeft_ = 0;
  bool scriptDone_ = false;
};

}  // namespace gw::practice
