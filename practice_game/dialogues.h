#pragma once
// The game's dialogue screens, one for each of the first thirteen screen
// checks, and the board page that the pause-button gate recognises.
#include <array>
#include <optional>
#include <string_view>

#include "engine/screen_checks.h"

namespace gw::practice {

enum class DialogueRole {
  NewGame,    // starts a game
  LevelDone,  // the level's target was reached; the next level follows
  SidePage,   // another page of the site, left by its back link
  Notice,     // a message, dismissed back to the board
  Question,   // a question, answered "No" back to the board
  GameOver,   // the moves ran out; a new game follows
  Paused,     // lifts by itself
};

struct Dialogue {
  int row;                // the screen check that recognises it
  std::string_view name;  // its name in session scripts
  DialogueRole role;
  bool scheduled;  // may appear at random after a move
};

inline constexpr std::array<Dialogue, 13> kDialogues{{
    {1, "continue-game", DialogueRole::NewGame, false},
    {2, "okay-458", DialogueRole::LevelDone, false},
    {3, "okay-483", DialogueRole::LevelDone, false},
    {4, "okay-496", DialogueRole::LevelDone, false},
    {5, "okay-478", DialogueRole::LevelDone, false},
    {6, "okay-490", DialogueRole::LevelDone, false},
    {7, "okay-464", DialogueRole::LevelDone, false},
    {8, "back", DialogueRole::SidePage, true},
    {9, "continue", DialogueRole::Notice, true},
    {10, "okay", DialogueRole::Notice, true},
    {11, "no", DialogueRole::Question, true},
    {12, "restart", DialogueRole::GameOver, false},
    {13, "paused", DialogueRole::Paused, true},
}};

// The row of the board page: the pause-button gate.
constexpr int kBoardRow = 14;
constexpr int kNewGameRow = 1;
constexpr int kGameOverRow = 12;
constexpr int kPausedRow = 13;

constexpr const Dialogue& DialogueOfRow(int row) { return kDialogues[static_cast<std::size_t>(row - 1)]; }
constexpr const ScreenCheck& CheckOfRow(int row) { return kScreenChecks[static_cast<std::size_t>(row - 1)]; }

constexpr std::optional<int> RowNamed(std::string_view name) {
  for (const Dialogue& dialogue : kDialogues) {
    if (dialogue.name == name) return dialogue.row;
  }
  return std::nullopt;
}

// The page rectangle a dialogue's button takes clicks in; empty for the
// pause screen, which has none.
constexpr Rect ButtonOfRow(int row) {
  const ScreenCheck& check = CheckOfRow(row);
  if (check.action != CheckAction::Click) return {};
  const Point a = check.click.anchor;
  return {a.x, a.y, a.x + check.click.size.width, a.y + check.click.size.height};
}

static_assert([] {
  for (const Dialogue& dialogue : kDialogues) {
    const bool waits = CheckOfRow(dialogue.row).action == CheckAction::Wait;
    if (&dialogue != &DialogueOfRow(dialogue.row) || waits != (dialogue.role == DialogueRole::Paused)) return false;
  }
  return true;
}());

}  // namespace gw::practice
