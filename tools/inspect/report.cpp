/*
 * Inspect turns a screen copy and a game origin into a Report of what a turn would do there. It
 * recognises the screen, and only when the board is visible does it read the board and choose a
 * move, so Inspect sets board and move together. FormatText renders a report as lines for a
 * person, and FormatJson renders it as one JSON object on one line. FormatFitsText and
 * FormatFitsJson list the first kListedFits origins a search found and count the rest.
 */
#include "tools/inspect/report.h"

#include <algorithm>
#include <sstream>

#include "engine/game_area.h"

#include "tools/inspect/json_writer.h"

namespace gw::inspect {

namespace {

// A gate check is named by whether the board is visible: "board" when the pause button shows,
// "wait" otherwise. Click and wait checks are named by their action alone.
const char* ActionName(const ScreenDecision& d) {
  switch (d.check->action) {
    case CheckAction::Click:
      return "click";
    case CheckAction::Wait:
      return "wait";
    case CheckAction::Gate:
      break;
  }
  return d.boardVisible ? "board" : "wait";
}

// A visible board is reported as "board" whatever the check's status text says.
std::string ScreenName(const ScreenDecision& d) {
  return d.boardVisible ? std::string("board") : std::string(d.check->status);
}

const char* MoveKindName(MoveKind kind) {
  switch (kind) {
    case MoveKind::Swap:
      return "swap";
    case MoveKind::Bomb:
      return "bomb";
    case MoveKind::None:
      break;
  }
  return "none";
}

std::string JsonPoint(Point p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

// A cell of a move of kind None is written as null rather than as its leftover coordinates.
std::string JsonCell(const Move& move, const Cell& cell) {
  return move.kind == MoveKind::None ? "null" : JsonPoint({cell.x, cell.y});
}

// Rows y = 1..9 of columns x = 1..9.
template <typename T, typename Format>
std::string JsonGrid(const Grid<T>& grid, Format format) {
  // The grid is indexed [x][y] but written row by row, so element [y-1][x-1] of the output is
  // grid[x][y].
  std::string out = "[";
  for (int y = 1; y <= kBoardSize; ++y) {
    out += y > 1 ? ", [" : "[";
    for (int x = 1; x <= kBoardSize; ++x) {
      if (x > 1) out += ", ";
      out += format(grid[x][y]);
    }
    out += "]";
  }
  return out + "]";
}

void WriteBoardText(std::ostream& out, const BoardReading& board, const Move& move) {
  out << "Board (jewel codes; -1 empty, 24 colour bomb; # blocked):\n";
  for (int y = 1; y <= kBoardSize; ++y) {
    out << " ";
    for (int x = 1; x <= kBoardSize; ++x) {
      const std::string code = std::to_string(board.Board[x][y]);
      // Each code is right-aligned in four columns, so -1 and 24 each get two leading spaces. Then
      // # marks a blocked cell, or a space keeps the columns even.
      out << std::string(4 - code.size(), ' ') << code << (board.Blocked[x][y] ? '#' : ' ');
    }
    out << "\n";
  }
  out << "Move: \"" << move.status << "\"";
  if (move.kind == MoveKind::Swap) {
    out << ": swap " << move.first.x << "," << move.first.y << " with " << move.second.x << "," << move.second.y;
  } else if (move.kind == MoveKind::Bomb) {
    out << ": colour bomb at " << move.first.x << "," << move.first.y << " onto " << move.second.x << ","
        << move.second.y;
  }
  out << "\n";
}

// Moves the check's anchor by the origin. For example, origin 100,50, anchor 10,20 and size 30 x
// 15 give left 110, top 70, right 140 and bottom 85. It reads the check's click target, so callers
// use it only for Click checks.
Rect ClickRect(const Report& r) {
  const ClickTarget& c = r.decision.check->click;
  const std::int32_t left = r.origin.x + c.anchor.x;
  const std::int32_t top = r.origin.y + c.anchor.y;
  return {left, top, left + c.size.width, top + c.size.height};
}

}  // namespace

Placement PlaceGameArea(const Rect& picture, Point origin) {
  // Clips the game area to the picture. For example, with picture left 0, a wide enough picture
  // and origin x -10, left becomes 0 and right becomes -10 + width, so the clipped width is 10
  // short and the result is PartlyOutside.
  const std::int64_t left = std::max<std::int64_t>(origin.x, picture.left);
  const std::int64_t top = std::max<std::int64_t>(origin.y, picture.top);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{origin.x} + kGameArea.width, picture.right);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{origin.y} + kGameArea.height, picture.bottom);
  // An empty overlap, such as an area that ends exactly at the picture's left edge, counts as
  // Outside.
  if (left >= right || top >= bottom) return Placement::Outside;
  const bool whole = right - left == kGameArea.width && bottom - top == kGameArea.height;
  return whole ? Placement::Inside : Placement::PartlyOutside;
}

Report Inspect(const ScreenCopy& copy, Point origin) {
  // foundAlike stays empty here, while board and move are filled below only when the board is
  // visible.
  Report report{origin,
                RecogniseScreen(copy, origin),
                std::nullopt,
                std::nullopt,
                PlaceGameArea(copy.Area(), origin) == Placement::PartlyOutside,
                std::nullopt};
  if (report.decision.boardVisible) {
    report.board = ReadBoard(copy, origin);
    report.move = ChooseMove(*report.board);
  }
  return report;
}

std::string FormatText(const Report& r) {
  std::ostringstream out;
  const ScreenDecision& d = r.decision;
  out << "Game origin: " << r.origin.x << "," << r.origin.y;
  if (r.foundAlike) {
    out << " (found in the picture";
    // A count of zero adds nothing beyond saying that the origin was found.
    if (*r.foundAlike > 0) out << "; " << *r.foundAlike << " origins next to it fit as well, the first is taken";
    out << ")";
  }
  out << "\n";
  if (r.partlyOutside) {
    out << "Part of the " << kGameArea.width << " x " << kGameArea.height
        << " game area lies outside the picture; its points there read as -1\n";
  }
  if (d.boardVisible) {
    out << "Screen: the jewel board (pause button visible, check " << RowNumber(*d.check) << ")\n";
    // Inspect sets board and move whenever the board is visible, so both are dereferenced here.
    WriteBoardText(out, *r.board, *r.move);
  } else if (d.check->action == CheckAction::Gate) {
    out << "Screen: no dialogue recognised and no pause button\n"
        << "Action: show \"" << d.check->status << "\" and wait 200 ms; nothing is clicked\n";
  } else {
    out << "Screen: \"" << d.check->status << "\" (check " << RowNumber(*d.check) << " of 14)\n";
    if (d.check->action == CheckAction::Wait) {
      out << "Action: wait 200 ms; nothing is clicked\n";
    } else {
      const Rect c = ClickRect(r);
      out << "Action: click inside " << c.Width() << " x " << c.Height() << " pixels at " << c.left << "," << c.top
          << " (screen), then settle for the turn delay + " << d.check->click.settle << " ms\n";
    }
  }
  return out.str();
}

std::string FormatJson(const Report& r) {
  std::ostringstream out;
  const ScreenDecision& d = r.decision;
  out << "{\"origin\": " << JsonPoint(r.origin) << ", \"screen\": " << JsonString(ScreenName(d))
      << ", \"row\": " << RowNumber(*d.check) << ", \"action\": " << JsonString(ActionName(d));
  // Only Click checks carry a click object, so a gate with the board visible reports action
  // "board" with none.
  if (d.check->action == CheckAction::Click) {
    const Rect c = ClickRect(r);
    out << ", \"click\": {\"left\": " << c.left << ", \"top\": " << c.top << ", \"width\": " << c.Width()
        << ", \"height\": " << c.Height() << ", \"settle\": " << d.check->click.settle << "}";
  }
  // The board key also drives the move key, since Inspect sets both together.
  if (r.board) {
    const Move& move = *r.move;
    out << ", \"board\": " << JsonGrid(r.board->Board, [](std::int16_t code) { return std::to_string(code); })
        << ", \"blocked\": " << JsonGrid(r.board->Blocked, [](bool b) { return std::string(b ? "true" : "false"); })
        << ", \"move\": {\"kind\": " << JsonString(MoveKindName(move.kind))
        << ", \"first\": " << JsonCell(move, move.first) << ", \"second\": " << JsonCell(move, move.second)
        << ", \"status\": " << JsonString(move.status) << "}";
  }
  if (r.partlyOutside) out << ", \"partly_outside_picture\": true";
  out << "}\n";
  return out.str();
}

std::string FormatFitsText(const std::vector<Fit>& fits) {
  std::ostringstream out;
  out << "The game fits " << fits.size() << " places in the picture; give one with --origin X,Y:\n";
  // For example, 25 fits list the first 20 here and end with "and 5 more".
  for (std::size_t i = 0; i < std::min(fits.size(), kListedFits); ++i) {
    const Fit& fit = fits[i];
    out << "  " << fit.origin.x << "," << fit.origin.y << "  " << ScreenName(fit.decision) << " (check "
        << RowNumber(*fit.decision.check) << ")\n";
  }
  if (fits.size() > kListedFits) out << "  and " << fits.size() - kListedFits << " more\n";
  return out.str();
}

std::string FormatFitsJson(const std::vector<Fit>& fits) {
  std::ostringstream out;
  out << "{\"candidates\": [";
  for (std::size_t i = 0; i < std::min(fits.size(), kListedFits); ++i) {
    const Fit& fit = fits[i];
    out << (i > 0 ? ", " : "") << "{\"origin\": " << JsonPoint(fit.origin)
        << ", \"screen\": " << JsonString(ScreenName(fit.decision)) << ", \"row\": " << RowNumber(*fit.decision.check)
        << "}";
  }
  // The conditional keeps "more" at 0 when every fit was listed, so the unsigned subtraction never
  // wraps around.
  out << "], \"more\": " << (fits.size() > kListedFits ? fits.size() - kListedFits : 0) << "}\n";
  return out.str();
}

}  // namespace gw::inspect
