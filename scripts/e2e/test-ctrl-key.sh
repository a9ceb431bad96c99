#!/usr/bin/env bash
# The Ctrl key, pressed while the practice game has the focus, stops play
# within one poll of the key (every 50 ms): the status says "Paused", the
# start/stop item reads "&Start" again, and no click follows. Speed 60 spaces
# a move's clicks by about a second, so that the key comes in the middle of
# a move and a click that should not come has time to show.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin ctrl-key
# One poll (50 ms), and what may hold up the window's thread when the poll falls
# due: a screen copy, or the event handling of a wait.
limit_ms=${E2E_CTRL_LIMIT_MS:-100}
observe_seconds=${E2E_OBSERVE_SECONDS:-3}

make_settings "$E2E_DIR/Marrowvane.sav" 60 0 0
start_game 13 off
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status
start_play
expect_status_after 0 "$MOVE_TEXT" 30 "a first move"
line=$(status_lines)
expect_status_after "$line" "$MOVE_TEXT" 30 "a second move"

line=$(status_lines)
press_ctrl_in_game
pressed=$CTRL_SEEN_AT
stopped_line() { status_log_after "$line" | awk -F'\t' '$2 == "Paused" { print; exit }'; }
has_stopped() { [ -n "$(stopped_line)" ]; }
wait_until 10 "\"Paused\" after Ctrl" has_stopped
stopped=$(stopped_line | cut -f1)
delay=$((stopped - pressed))
e2e_note "Ctrl down at tick $pressed, \"Paused\" at $stopped: ${delay} ms"
[ "$delay" -le "$limit_ms" ] || e2e_fail "play stopped ${delay} ms after Ctrl went down (limit ${limit_ms} ms)"
[ "$(start_caption)" = "&Start" ] || e2e_fail "the start/stop item reads \"$(start_caption)\" after Ctrl"

line=$(grep -n "^$stopped	Paused\$" "$STATUS_LOG" | tail -1 | cut -d: -f1)
before=$(game_summary)
observe "$observe_seconds"
after=$(game_summary)
[ "$(field clicks "$after")" = "$(field clicks "$before")" ] ||
  e2e_fail "$(($(field clicks "$after") - $(field clicks "$before"))) clicks after play stopped"
[ "$(status_after "$line" | wc -l)" = 0 ] || e2e_fail "status texts after the stop: $(status_after "$line" | tr '\n' '|')"
unpaired=$(unpaired_clicks "$after")
[ "$unpaired" = 0 ] || [ "$unpaired" = 1 ] || e2e_fail "$unpaired clicks that made no move and dismissed nothing"
[ "$(start_caption)" = "&Start" ] || e2e_fail "play started again by itself"
e2e_note "caption \"&Start\"; no click and no status text in the ${OBSERVED_MS} ms observed after the stop"
