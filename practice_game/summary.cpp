/*
 * Builds the summary as one JSON object from the game's counters and its current page, in a fixed
 * field order. Every value is a bare number except the board, whose text is put between quotes as
 * it is.
 */
#include "practice_game/summary.h"

#include <string_view>
#include <utility>

#include "practice_game/board_text.h"

namespace gw::practice {

std::string SummaryJson(const PracticeGame& game) {
  const Counters& c = game.Stats();
  const PageState& page = game.Page();
  const std::pair<std::string_view, std::string> fields[] = {
      {"seed", std::to_string(game.Seed())},
      {"clicks", std::to_string(c.clicks)},
      {"moves", std::to_string(c.moves)},
      {"matching_swaps", std::to_string(c.matchingSwaps)},
      {"wasted_swaps", std::to_string(c.wastedSwaps)},
      {"bomb_moves", std::to_string(c.bombMoves)},
      {"dialogues_dismissed", std::to_string(c.dialoguesDismissed)},
      {"stray_clicks", std::to_string(c.strayClicks)},
      {"score", std::to_string(c.score)},
      {"level", std::to_string(page.level)},
      {"screen", std::to_string(page.row)},
      {"board", '"' + BoardText(page.board) + '"'},
  };
  std::string json = "{";
  for (const auto& [name, value] : fields) {
    // Every field but the first gets a comma before it; a size of 1 means only the opening brace
    // is there.
    if (json.size() > 1) json += ',';
    json += '"';
    json += name;
    json += "\":";
    json += value;
  }
  return json + "}";
}

}  // namespace gw::practice
