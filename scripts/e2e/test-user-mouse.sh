#!/usr/bin/env bash
# Hands off while the user holds the mouse: while the pointer moves under the
# user's hand, and while the user holds the left button down over another
# window, no click reaches the game and the status says "Mouse in use"; play
# goes on by itself within 3 s once the mouse is still and released (after a
# second of stillness; the time it took is reported).
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin user-mouse
hand_seconds=5

make_settings "$E2E_DIR/Marrowvane.sav" 100 0 0
start_game 22 off
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status
start_play
expect_status_after 0 "$MOVE_TEXT" 30 "a first move"

clicks_of() { field clicks "$(game_summary)"; }
more_clicks_than() { [ "$(clicks_of)" -gt "$1" ]; }
rect=$(render_rect)
read -r game_left game_top game_right _ <<<"$rect"

# no_click_while WHAT BEGIN END: the user's hand, from BEGIN to END, for a
# while; the game takes no click meanwhile and the status says so; then play
# goes on. The count starts a moment after the hand did, so that a click
# already on its way to the game is not counted against it.
no_click_while() {
  local what=$1 before after resumed_ms stopped shown
  "$2"
  sleep 0.3
  before=$(clicks_of)
  observe "$hand_seconds"
  after=$(clicks_of)
  shown=$(label_text lblInfo)
  "$3"
  stopped=$(now_ms)
  [ "$after" = "$before" ] || e2e_fail "$((after - before)) clicks reached the game while $what"
  [ "$shown" = "Mouse in use" ] || e2e_fail "the status said \"$shown\" while $what"
  wait_until 30 "a click after $what" more_clicks_than "$after"
  resumed_ms=$(($(now_ms) - stopped))
  [ "$resumed_ms" -le 3000 ] || e2e_fail "play went on only $resumed_ms ms after $what, later than the 3 s the README names"
  e2e_note "$what: no click in the ${OBSERVED_MS} ms observed, \"Mouse in use\"; play went on $resumed_ms ms after"
}

# The pointer wanders over the screen, the game included, until told to stop.
begin_moving() {
  rm -f "$E2E_DIR/stop-moving"
  (
    while [ ! -e "$E2E_DIR/stop-moving" ]; do
      xdotool mousemove $((RANDOM % 1900 + 10)) $((RANDOM % 1060 + 10))
      sleep 0.02
    done
  ) &
  MOVER_PID=$!
  E2E_PIDS+=("$MOVER_PID")
}
end_moving() {
  touch "$E2E_DIR/stop-moving"
  wait "$MOVER_PID"
}

begin_holding() {
  E2E_BUTTON_HELD=1
  xdotool mousedown 1
}
end_holding() {
  xdotool mouseup 1
  E2E_BUTTON_HELD=
}

no_click_while "the pointer moved" begin_moving end_moving

cover_left=$((game_right + 20))
[ $((cover_left + 200)) -le 1920 ] || cover_left=$((game_left - 220))
probe cover "$cover_left" "$game_top" 200 200 >/dev/null &
E2E_PIDS+=("$!")
probe wait-window "$COVER_TITLE" 30000 >/dev/null || e2e_fail "the other window did not appear"
xdotool mousemove $((cover_left + 100)) $((game_top + 100))
# Play goes on once that move is a second old: from then on only the button
# holds it back.
line=$(status_lines)
expect_status_after "$line" "$MOVE_TEXT" 30 "a move before the button goes down"
no_click_while "the left button was held over another window" begin_holding end_holding
probe close "$COVER_TITLE" >/dev/null

summary=$(game_summary)
[ "$(field stray_clicks "$summary")" = 0 ] || e2e_fail "stray clicks: $summary"
[ "$(field wasted_swaps "$summary")" = 0 ] || e2e_fail "wasted swaps: $summary"
stop_play
