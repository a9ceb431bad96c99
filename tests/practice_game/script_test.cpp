/*
 * Checks the practice game's script reading. ParseScript turns text into a list of steps (a board,
 * a screen shown by row, a number of moves) or an error that names the line. CellText and
 * ParseCell must undo each other. ReadScript must stop reading a stream soon after kLongestScript
 * bytes, tested with a stream buffer that makes its bytes as they are asked for and counts them.
 * Bad input of each sort is listed with the exact error message expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>

#include "practice_game/board_text.h"
#include "practice_game/script.h"
#include "test_boards.h"

namespace gw::practice {
namespace {

// Writes the board the way a script gives one: nine lines, each with nine cell texts followed by a
// space.
std::string Rows(const Board& board) {
  std::string text;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int column = 1; column <= kBoardSize; ++column) text += CellText(board[{column, row}]) + " ";
    text += "\n";
  }
  return text;
}

// Comment lines, blank lines, a trailing comment after "board", and spaces around a directive are
// all skipped. The three screen names map to rows 3, 13 and 1.
TEST(Script, ReadsBoardsScreensAndMoves) {
  const Board board = testing::BoardWith({{{1, 1}, "24"}, {{2, 1}, "."}, {{3, 1}, "17*"}, {{9, 9}, ".*"}});
  const std::string text = "# a session\n\nboard   # the first\n" + Rows(board) +
                           "screen okay-483\nmoves 3\n  screen paused  \nscreen continue-game\n";
  const ScriptParse parse = ParseScript(text);
  ASSERT_EQ(parse.error, "");
  ASSERT_EQ(parse.script.steps.size(), 5u);
  EXPECT_EQ(std::get<Board>(parse.script.steps[0]), board);
  EXPECT_EQ(std::get<ShowScreen>(parse.script.steps[1]).row, 3);
  EXPECT_EQ(std::get<PlayMoves>(parse.script.steps[2]).count, 3);
  EXPECT_EQ(std::get<ShowScreen>(parse.script.steps[3]).row, 13);
  EXPECT_EQ(std::get<ShowScreen>(parse.script.steps[4]).row, 1);
}

struct BadScript {
  const char* name;
  std::string text;
  std::string error;
};

void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// The whole error string is compared, so both the line number and the wording must match.
TEST_P(BadScriptTest, NamesTheLineAndTheFault) { EXPECT_EQ(ParseScript(GetParam().text).error, GetParam().error); }

// The first four rows of a board.
std::string FourRows() {
  // Finds the newline after each of the first four rows. end lands just past the fourth, so the
  // substring holds four complete rows.
  const std::string rows = Rows(testing::FillerBoard());
  std::size_t end = 0;
  for (int n = 0; n < 4; ++n) end = rows.find('\n', end) + 1;
  return rows.substr(0, end);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadScriptTest,
    ::testing::Values(
        BadScript{"UnknownScreen", "screen okay-500\n", "line 1: no screen is called \"okay-500\""},
        BadScript{"UnknownDirective", "\nshuffle now\n", "line 2: unknown directive \"shuffle\""},
        BadScript{"MissingArgument", "moves\n", "line 1: expected \"board\", \"screen NAME\" or \"moves N\""},
        BadScript{"NegativeMoves", "moves -2\n", "line 1: a move count is a whole number"},
        BadScript{"ShortBoard", "board\n" + FourRows(), "line 1: the board needs nine rows"},
        BadScript{"ShortRow", "board\n1 2 3\n", "line 1: row 1 of the board (line 2) needs nine cells"},
        BadScript{"BadCell", "board\n" + std::string("0 1 2 3 4 5 0 1 25\n"), "line 1: \"25\" is not a cell (line 2)"}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return info.param.name; });

// Every code from kEmpty to kColourBomb, free and blocked, must survive text and back. The bad
// strings include empty, a lone star, an out-of-range number, a doubled star, a stray letter and a
// trailing space.
TEST(BoardText, CellsRoundTrip) {
  for (int code = kEmpty; code <= kColourBomb; ++code) {
    for (const bool blocked : {false, true}) {
      const Cell cell{static_cast<Code>(code), blocked};
      EXPECT_EQ(ParseCell(CellText(cell)), cell);
    }
  }
  for (const char* bad : {"", "*", "-1", "25", "3**", "x", "3 "}) EXPECT_FALSE(ParseCell(bad)) << bad;
}

// `length` bytes of comment lines, made as they are read, counting what was
// taken; or a stream that fails at its first read.
class MadeStream : public std::streambuf {
 public:
  // Fills the 4096-byte chunk with 63 '#' then a newline, over and over, so the stream reads as
  // comment lines only.
  explicit MadeStream(std::size_t length, bool fails = false) : left_(length), fails_(fails) {
    for (std::size_t i = 0; i < chunk_.size(); ++i) chunk_[i] = i % 64 == 63 ? '\n' : '#';
  }
  // Bytes handed to the reader so far, for checking how far ReadScript went.
  std::size_t taken = 0;

 protected:
  // Each refill hands out up to one chunk. A failing stream throws on its first refill instead.
  int_type underflow() override {
    if (fails_) throw std::runtime_error("the disk failed");
    if (left_ == 0) return traits_type::eof();
    // The final refill may be partial: with 100 bytes left, only 100 of the chunk are exposed.
    const std::size_t n = std::min(left_, chunk_.size());
    setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    left_ -= n;
    taken += n;
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::size_t left_;
  bool fails_;
  std::array<char, 4096> chunk_{};
};

struct ScriptFile {
  const char* name;
  std::size_t length;
  bool fails;
  std::string error;
};

void PrintTo(const ScriptFile& c, std::ostream* os) { *os << c.name; }

class ScriptFileTest : public ::testing::TestWithParam<ScriptFile> {};

// A file longer than any script is refused after its first megabyte, never
// read whole (a 256 MB file once took 539 MB).
TEST_P(ScriptFileTest, IsReadNoFurtherThanAScriptCanBeLong) {
  // ReadScript must turn a throwing stream into the "cannot be read" error, not let the exception
  // escape.
  MadeStream made(GetParam().length, GetParam().fails);
  std::istream in(&made);
  const ScriptParse parse = ReadScript(in);
  EXPECT_EQ(parse.error, GetParam().error);
  EXPECT_TRUE(parse.script.steps.empty());
  // Reading may overrun the limit by at most one 4096-byte chunk, the most a single refill can
  // add.
  EXPECT_LE(made.taken, kLongestScript + 4096);
}

// Covers an empty stream, one exactly kLongestScript long (accepted), one byte over and 256 MB
// (both refused with the same message), and a stream that fails.
INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileTest,
    ::testing::Values(ScriptFile{"Empty", 0, false, ""}, ScriptFile{"AsLongAsAScriptMayBe", kLongestScript, false, ""},
                      ScriptFile{"OneByteLonger", kLongestScript + 1, false, "longer than 1 MB, which no script is"},
                      ScriptFile{"Of256Mb", std::size_t{256} << 20, false, "longer than 1 MB, which no script is"},
                      ScriptFile{"Unreadable", 100, true, "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::practice
