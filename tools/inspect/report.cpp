#include "tools/inspect/report.h"

#include <sstream>

#include "tools/inspect/json_writer.h"

namespace gw::inspect {

namespace {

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

std::string ScreenName(const ScreenDecision& d) {
  return d.boardVisible ? std::string("board") : std::string(d.check->status);
}

Rect ClickRect(const Report& r) {
  const ClickTarget& c = r.decision.check->click;
  const std::int32_t left = r.origin.x + c.anchor.x;
  const std::int32_t top = r.origin.y + c.anchor.y;
  return {left, top, left + c.size.width, top + c.size.height};
}

}  // namespace

Report Inspect(const ScreenCopy& copy, Point origin) { return {origin, RecogniseScreen(copy, origin)}; }

std::string FormatText(const Report& r) {
  std::ostringstream out;
  const ScreenDecision& d = r.decision;
  out << "Game origin: " << r.origin.x << "," << r.origin.y << "\n";
  if (d.boardVisible) {
    out << "Screen: the jewel board (pause button visible, check " << RowNumber(*d.check) << ")\n";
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
  out << "{\"screen\": " << JsonString(ScreenName(d)) << ", \"row\": " << RowNumber(*d.check)
      << ", \"action\": " << JsonString(ActionName(d));
  if (d.check->action == CheckAction::Click) {
    const Rect c = ClickRect(r);
    out << ", \"click\": {\"left\": " << c.left << ", \"top\": " << c.top << ", \"width\": " << c.Width()
        << ", \"height\": " << c.Height() << ", \"settle\": " << d.check->click.settle << "}";
  }
  out << "}\n";
  return out.str();
}

}  // namespace gw::inspect
