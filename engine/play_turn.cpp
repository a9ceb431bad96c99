#include "engine/play_turn.h"

#include <optional>
#include <string>

#include "engine/arithmetic.h"
#include "engine/move_play.h"
#include "engine/screen_recognition.h"
#include "engine/turn.h"
#include "engine/waits.h"
#include "platform/status_texts.h"

namespace gw {

namespace {

constexpr std::int32_t kIdleWaitMs = 200;
constexpr int kUnscaledDpi = 96;

void PressButton(const Turn& turn, const ScreenCheck& check) {
  Toolkit& toolkit = turn.platform.toolkit;
  toolkit.SetLabelText(Label::lblInfo, check.status);
  Pause(toolkit, turn.platform.clock, PreClickPause(turn.delay));
  if (!IsRunning(toolkit)) return;
  const Point target = ClickPointIn(turn, check.click);
  ClickInGame(turn, target, turn.delay + check.click.settle);
}

void WaitIdle(const Turn& turn, std::string_view status) {
  ShowStatusOnce(turn.platform.toolkit, status);
  Pause(turn.platform.toolkit, turn.platform.clock, kIdleWaitMs);
}

// The scale the game is drawn at: its window's own DPI, or, for a window
// that does not follow the display's scale (it reports 96 while the system
// draws it enlarged), the DPI of the monitor that holds the game.
std::optional<int> GameDpi(const Turn& turn) {
  const std::optional<int> dpi = turn.platform.windows.WindowDpi(turn.game.render);
  if (dpi && *dpi != kUnscaledDpi) return dpi;
  return turn.game.monitor.dpi ? turn.game.monitor.dpi : dpi;
}

// Nothing recognised. On a display scaled away from 100 % the browser draws
// the game larger than the pixels the engine reads, which tells the user
// more than the missing pause button does.
std::string UnrecognisedStatus(const Turn& turn, const ScreenCheck& gate) {
  const std::optional<int> dpi = GameDpi(turn);
  if (!dpi || *dpi <= 0 || *dpi == kUnscaledDpi) return std::string(gate.status);
  const std::int64_t percent = (std::int64_t{*dpi} * 100 + kUnscaledDpi / 2) / kUnscaledDpi;
  return std::string(kDisplayAtPrefix) + std::to_string(percent) + "%";
}

void Act(const Turn& turn, const ScreenDecision& decision) {
  switch (decision.check->action) {
    case CheckAction::Click:
      PressButton(turn, *decision.check);
      return;
    case CheckAction::Wait:
      WaitIdle(turn, decision.check->status);
      return;
    case CheckAction::Gate:
      if (decision.boardVisible) {
        PlayBoard(turn);
      } else {
        WaitIdle(turn, UnrecognisedStatus(turn, *decision.check));
      }
      return;
  }
}

}  // namespace

void PlayTurn(const Platform& platform, RandomSource& random, ScreenCopy& picBack, PlayMemory& memory,
              const LocatedGame& game, int speed) {
  if (!IsRunning(platform.toolkit)) return;
  try {
    const std::int32_t delay = TurnDelay(speed, random.Next());
    const Turn turn{platform, random, picBack, memory, game, delay};
    picBack.Capture(platform.screen, turn.Origin());
    Act(turn, RecogniseScreen(picBack, turn.Origin()));
  } catch (const TurnFault&) {
    // The turn ends here; the status label keeps its last text.
  }
}

}  // namespace gw
