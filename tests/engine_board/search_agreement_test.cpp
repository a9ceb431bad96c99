// The engine's search looks only at matches through the two swapped cells;
// the plain search tests every pattern of the board for every swap. On many
// random boards of every mix both must choose the same move.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "board_text.h"
#include "engine/move_search.h"
#include "random_boards.h"
#include "reference_search.h"

namespace gw {
namespace {

using test::BoardMix;

const BoardMix kMixes[] = {
    {"game-like", 0.0, 6, 0.08, 0.01, 0.03, true},
    {"full, six classes", 0.0, 6, 0.15, 0.02, 0.05, false},
    {"full, three classes", 0.0, 3, 0.3, 0.03, 0.1, false},
    {"two classes, many specials", 0.05, 2, 0.5, 0.05, 0.1, false},
    {"sparse with holes", 0.35, 4, 0.2, 0.04, 0.15, false},
    {"bombs everywhere", 0.1, 3, 0.2, 0.3, 0.1, false},
    {"nearly empty", 0.8, 6, 0.2, 0.02, 0.1, false},
};

// Under the sanitizers every board costs ten times as much; an eighth of the
// boards there, and all of them in the optimised builds.
#ifdef GEMWRIGHT_SANITIZED
constexpr int kBoardsPerMix = 250;
#else
constexpr int kBoardsPerMix = 2000;
#endif

std::string Outcome(const Move& move) {
  if (move.kind == MoveKind::Swap) return std::to_string(move.score) + "-match";
  return move.kind == MoveKind::Bomb ? "bomb" : "none";
}

TEST(SearchAgreement, EngineAndPlainSearchChooseAlikeOnRandomBoards) {
  std::mt19937 random(20261212);
  std::map<std::string, int> seen;
  for (const BoardMix& mix : kMixes) {
    for (int i = 0; i < kBoardsPerMix; ++i) {
      const BoardReading board = test::RandomBoard(mix, random);
      const Move engine = ChooseMove(board);
      const Move plain = test::ReferenceChooseMove(board);
      ++seen[Outcome(plain)];
      const bool same = engine.kind == plain.kind && engine.first == plain.first && engine.second == plain.second &&
                        engine.score == plain.score && engine.status == plain.status;
      ASSERT_TRUE(same) << mix.name << " board " << i << ": engine \"" << engine.status << "\" at " << engine.first.x
                        << "," << engine.first.y << "-" << engine.second.x << "," << engine.second.y << ", plain \""
                        << plain.status << "\" at " << plain.first.x << "," << plain.first.y << "-" << plain.second.x
                        << "," << plain.second.y << "\n"
                        << test::BoardText(board);
    }
  }
  // The boards must have exercised every kind of outcome.
  for (const char* outcome : {"5-match", "4-match", "3-match", "bomb", "none"}) {
    EXPECT_GE(seen[outcome], kBoardsPerMix / 40) << outcome;
  }
}

}  // namespace
}  // namespace gw
