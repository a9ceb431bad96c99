#include "engine/play_turn.h"

#include "engine/arithmetic.h"
#include "engine/move_play.h"
#include "engine/screen_recognition.h"
#include "engine/turn.h"
#include "engine/waits.h"

namespace gw {

namespace {

constexpr std::int32_t kIdleWaitMs = 200;

void PressButton(const Turn& turn, const ScreenCheck& check) {
  Toolkit& toolkit = turn.platform.toolkit;
  toolkit.SetLabelText(Label::lblInfo, check.status);
  Pause(toolkit, turn.platform.clock, PreClickPause(turn.delay));
  if (!IsRunning(toolkit)) return;
  const Point target = ClickPointIn(turn, check.click);
  ClickInGame(turn, target, turn.delay + check.click.settle);
}

void WaitIdle(const Turn& turn, const ScreenCheck& check) {
  ShowStatusOnce(turn.platform.toolkit, check.status);
  Pause(turn.platform.toolkit, turn.platform.clock, kIdleWaitMs);
}

void Act(const Turn& turn, const ScreenDecision& decision) {
  switch (decision.check->action) {
    case CheckAction::Click:
      PressButton(turn, *decision.check);
      return;
    case CheckAction::Wait:
      WaitIdle(turn, *decision.check);
      return;
    case CheckAction::Gate:
      if (decision.boardVisible) {
        PlayBoard(turn);
      } else {
        WaitIdle(turn, *decision.check);
      }
      return;
  }
}

}  // namespace

void PlayTurn(const Platform& platform, RandomSource& random, ScreenCopy& picBack, const GameWindow& game,
              int speed) {
  if (!IsRunning(platform.toolkit)) return;
  try {
    const std::int32_t delay = TurnDelay(speed, random.Next());
    const Turn turn{platform, random, picBack, game, delay};
    picBack.Capture(platform.screen, turn.Origin());
    Act(turn, RecogniseScreen(picBack, turn.Origin()));
  } catch (const TurnFault&) {
    // The turn ends here; the status label keeps its last text.
  }
}

}  // namespace gw
