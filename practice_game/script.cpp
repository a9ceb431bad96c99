/*
 * Parses script text in two stages. The text is first cut into numbered lines of words, with
 * comments and blank lines dropped. A Reader then walks those lines once, appending one step for
 * each directive. A board directive makes the Reader consume the next nine lines itself, so the
 * two share its cursor. Reading stops at the first error, which gets the directive's line number
 * put in front.
 */
#include "practice_game/script.h"

#include <charconv>
#include <optional>

#include "practice_game/board_text.h"
#include "practice_game/dialogues.h"

namespace gw::practice {

namespace {

struct Line {
  int number;
  std::vector<std::string_view> words;
};

// Splits on spaces, tabs and carriage returns, so a CRLF file reads like an LF one. Runs of blanks
// give no empty words, and all-blank text gives none.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  const std::string_view blanks = " \t\r";
  for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
    const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(blanks, end);
  }
  return words;
}

// The lines that say something, without comments.
std::vector<Line> MeaningfulLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty()) {
    // find gives npos on a last line with no newline, and min turns that into the text's end. end
    // + 1 is clamped so remove_prefix never passes the end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before blank and comment lines are dropped, so the numbers match the file's own
    // lines.
    ++number;
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words = Words(line);
    if (!words.empty()) lines.push_back({number, std::move(words)});
  }
  return lines;
}

std::string Quoted(std::string_view word) {
  std::string text(1, '"');
  text.append(word);
  text.push_back('"');
  return text;
}

// Accepts only the whole word. "12" gives 12, while "12x" (trailing text), "-3" (negative) and
// numbers past int's range give nothing.
std::optional<int> Count(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

class Reader {
 public:
  explicit Reader(std::vector<Line> lines) : lines_(std::move(lines)) {}

  ScriptParse Read() {
    ScriptParse parse;
    // next_ is also advanced by BoardRows, so one pass may take ten lines.
    while (next_ < lines_.size() && parse.error.empty()) {
      const Line& line = lines_[next_++];
      parse.error = Directive(line, parse.script);
      if (!parse.error.empty()) parse.error = "line " + std::to_string(line.number) + ": " + parse.error;
    }
    return parse;
  }

 private:
  std::string Directive(const Line& line, Script& script) {
    const std::string_view verb = line.words.front();
    if (verb == "board" && line.words.size() == 1) return BoardRows(script);
    if (line.words.size() != 2) return "expected \"board\", \"screen NAME\" or \"moves N\"";
    if (verb == "screen") {
      const std::optional<int> row = RowNamed(line.words[1]);
      if (!row) return "no screen is called " + Quoted(line.words[1]);
      script.steps.emplace_back(ShowScreen{*row});
      return {};
    }
    if (verb == "moves") {
      const std::optional<int> count = Count(line.words[1]);
      if (!count) return "a move count is a whole number";
      script.steps.emplace_back(PlayMoves{*count});
      return {};
    }
    return "unknown directive " + Quoted(verb);
  }

  std::string BoardRows(Script& script) {
    Board board;
    for (int row = 1; row <= kBoardSize; ++row) {
      if (next_ >= lines_.size()) return "the board needs nine rows";
      const Line& line = lines_[next_++];
      if (line.words.size() != static_cast<std::size_t>(kBoardSize)) {
        return "row " + std::to_string(row) + " of the board (line " + std::to_string(line.number) +
               ") needs nine cells";
      }
      for (int column = 1; column <= kBoardSize; ++column) {
        const std::string_view word = line.words[static_cast<std::size_t>(column - 1)];
        const std::optional<Cell> cell = ParseCell(word);
        if (!cell) return Quoted(word) + " is not a cell (line " + std::to_string(line.number) + ")";
        // Words are columns from left to right and lines are rows from top to bottom, both counted
        // from 1.
        board[{column, row}] = *cell;
      }
    }
    script.steps.emplace_back(board);
    return {};
  }

  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

}  // namespace

ScriptParse ParseScript(std::string_view text) { return Reader(MeaningfulLines(text)).Read(); }

ScriptParse ReadScript(std::istream& in) {
  // One byte past the limit is read, so a file longer than the limit can be told from one exactly
  // at it.
  std::string text(kLongestScript + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching end of file sets eofbit and failbit but not badbit, so a short file still gets
  // parsed.
  if (in.bad()) return {{}, "cannot be read"};
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kLongestScript) return {{}, "longer than 1 MB, which no script is"};
  return ParseScript(text);
}

}  // namespace gw::practice
