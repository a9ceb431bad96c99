#!/usr/bin/env bash
# When the game cannot be played, play waits and says why, and no click lands
# meanwhile: a window over any one of the four corners of the game area gives
# "Corner hidden", a minimised browser "Game minimized", a closed one "Game
# not found". Play goes on by itself once the game is back.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin hidden-game
# Long enough for several play ticks (10 a second) to find the game hidden.
observe_seconds=${E2E_OBSERVE_SECONDS:-2}

make_settings "$E2E_DIR/Marrowvane.sav" 100 0 0
start_game 11 off
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status
start_play
expect_status_after 0 "$MOVE_TEXT" 30 "a first move"

clicks_of() { field clicks "$(game_summary)"; }

# waits_with TEXT: play waits with that text and the game takes no click.
waits_with() {
  local text=$1 line before after
  expect_label lblInfo "$text"
  line=$(status_lines)
  before=$(clicks_of)
  observe "$observe_seconds"
  after=$(clicks_of)
  [ "$after" = "$before" ] || e2e_fail "$((after - before)) clicks landed while the status was \"$text\""
  [ "$(status_after "$line" | wc -l)" = 0 ] || e2e_fail "status texts while waiting with \"$text\": $(status_after "$line" | tr '\n' '|')"
  WAITED_AT=$line
  WAITED_CLICKS=$after
  WAITED_NOTE="\"$text\", no click in the ${OBSERVED_MS} ms observed"
}

more_clicks_than() { [ "$(clicks_of)" -gt "$1" ]; }

# resumes: play goes on by itself; new texts and new clicks.
resumes() {
  expect_status_after "$WAITED_AT" '.' 30 "play to go on after \"$1\""
  wait_until 30 "a click after \"$1\"" more_clicks_than "$WAITED_CLICKS"
}

rect=$(render_rect)
read -r left top _ <<<"$rect"
for corner in "1 1" "798 1" "798 598" "1 598"; do
  read -r dx dy <<<"$corner"
  # A small window over the corner point alone.
  probe cover $((left + dx - 8)) $((top + dy - 8)) 16 16 >/dev/null &
  cover_pid=$!
  E2E_PIDS+=("$cover_pid")
  probe wait-window "$COVER_TITLE" 30000 >/dev/null || e2e_fail "the covering window did not appear"
  waits_with "Corner hidden"
  probe close "$COVER_TITLE" >/dev/null
  probe wait-gone "$COVER_TITLE" 30000 >/dev/null || e2e_fail "the covering window did not go"
  end_process "$cover_pid"
  resumes "Corner hidden"
  e2e_note "corner ($dx, $dy) covered: $WAITED_NOTE; uncovered: play went on"
done

probe minimize "$GAME_TITLE" >/dev/null
waits_with "Game minimized"
probe restore "$GAME_TITLE" >/dev/null
resumes "Game minimized"
e2e_note "minimised: $WAITED_NOTE; restored: play went on"

close_game
summary=$(cat "$GAME_SUMMARY")
expect_label lblInfo "Game not found"
line=$(status_lines)
observe "$observe_seconds"
[ "$(status_after "$line" | wc -l)" = 0 ] || e2e_fail "status texts with the game closed: $(status_after "$line" | tr '\n' '|')"
[ "$(field stray_clicks "$summary")" = 0 ] || e2e_fail "stray clicks: $summary"
[ "$(field wasted_swaps "$summary")" = 0 ] || e2e_fail "wasted swaps: $summary"
WAITED_AT=$line
WAITED_CLICKS=0
start_game 12 off
resumes "Game not found"
e2e_note "closed: \"Game not found\", no other text in the ${OBSERVED_MS} ms observed; a new game: play went on"
stop_play
