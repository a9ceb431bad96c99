#!/usr/bin/env bash
# Fresh pixels only: the practice game, minimised while Gemwright plays its
# board, puts up a notice meanwhile and is restored. A restored window can
# show its old picture (the board) for a while, as this one does for 80 ms (play waits 300 ms);
# no click may be computed from it: the first thing Gemwright does after the restore is the notice's
# button, and the game counts no stray click and no wasted swap.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin fresh-pixels
NOTICE_TEXT='^(Continue|Okay)$'
NOTICE_REQUEST=3  # WM_APP + 3: the practice game puts up a notice

make_settings "$E2E_DIR/Marrowvane.sav" 100 0 0
# The game's window shows its frame from before the minimise for 80 ms
# after each restore, as a window that has not repainted yet.
start_game 25 off --stale-frame 80
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status
start_play

for round in 1 2 3 4; do
  line=$(status_lines)
  expect_status_after "$line" "$MOVE_TEXT" 30 "a move on the board"
  probe minimize "$GAME_TITLE" >/dev/null
  expect_label lblInfo "Game minimized"
  probe post-app "$GAME_TITLE" "$NOTICE_REQUEST" >/dev/null || e2e_fail "the practice game took no request"
  before=$(game_summary)
  line=$(status_lines)
  probe restore "$GAME_TITLE" >/dev/null
  expect_status_after "$line" "$NOTICE_TEXT" 30 "the notice's button after the restore"
  # The first move or button after the restore (a restoring window may
  # first be measured at another size, and resized).
  first=$(status_after "$line" | grep -E "$MOVE_TEXT|$BUTTON_TEXT" | head -n 1)
  [[ "$first" =~ $NOTICE_TEXT ]] || e2e_fail "after the restore Gemwright first did \"$first\", not the notice's button"
  dismissed_more() { [ "$(field dialogues_dismissed "$(game_summary)")" -gt "$(field dialogues_dismissed "$before")" ]; }
  wait_until 30 "the notice to be dismissed" dismissed_more
  after=$(game_summary)
  [ "$(field stray_clicks "$after")" = 0 ] || e2e_fail "stray clicks after the restore: $after"
  [ "$(field wasted_swaps "$after")" = 0 ] || e2e_fail "wasted swaps after the restore: $after"
  e2e_note "round $round: minimised on the board, restored onto a notice: $(status_after "$line" | tr '\n' '|') dismissed; no stray click"
done
stop_play
