#!/usr/bin/env bash
# Gemwright plays the practice game at the user's default Speed 95, dialogues
# on, for about a minute, nobody at the mouse: it sizes
# the browser's render area to 848 x 600, points at the game and beeps once,
# makes only matching swaps, dismisses every dialogue, clicks nothing beside
# its targets, never holds back for a mouse nobody touches, and shows its
# moves in the status line.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin play
play_seconds=${E2E_PLAY_SECONDS:-60}

make_settings "$E2E_DIR/Marrowvane.sav" 95 0 0
listen_for_beeps
# Dialogues after one move in five, besides the level and game-over screens.
start_game 7 0.2
# A browser window of another size: Gemwright has to bring the render area
# to 848 x 600 itself.
probe resize "$GAME_TITLE" 990 720 >/dev/null
render_area_is_not() { ! render_area_is "$@"; }
wait_until 30 "the browser window to take its new size" render_area_is_not "$GAME_AREA_WIDTH" "$GAME_AREA_HEIGHT"
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status

# The pointer starts elsewhere, so that its move to the game can be seen.
probe move-cursor 5 5 >/dev/null
[ "$(beep_count)" = 0 ] || e2e_fail "a beep before Start"
start_play
play_started=$(now_ms)

wait_until 30 "the render area to be brought to 848 x 600" render_area_is "$GAME_AREA_WIDTH" "$GAME_AREA_HEIGHT"
status_seen_after 0 '^Resizing browser$' || e2e_fail "no \"Resizing browser\" before the render area changed size"
rect=$(render_rect)
read -r left top _ <<<"$rect"
pointer="$((left + 82)) $((top + 98))"
cursor_is_start_point() { [ "$(probe cursor)" = "$pointer" ]; }
wait_until 30 "the pointer at the game origin + (82, 98), $pointer" cursor_is_start_point
wait_until 30 "the start beep" beeps_at_least 1
e2e_note "render area 848 x 600 at $left,$top; pointer at $pointer; beeped"

# Plays on for a while; the moves are counted over the play time as measured.
played_long_enough() {
  gemwright_running || e2e_fail "Gemwright ended during play"
  [ $(($(now_ms) - play_started)) -ge $((play_seconds * 1000)) ]
}
wait_until $((play_seconds + 30)) "${play_seconds}s of play" played_long_enough

# A moment with the board showing proves that every dialogue shown so far
# was dismissed: the game leaves a dialogue only by a click on its button.
board_shows() {
  on_board=$(game_summary)
  [ "$(field screen "$on_board")" = 14 ]
}
wait_until 60 "the board with no dialogue over it" board_shows
stop_play
played_ms=$(($(now_ms) - play_started))
final=$(game_summary)
e2e_note "with the board showing: $on_board"
e2e_note "at the end: $final"

moves=$(field moves "$final")
dismissed=$(field dialogues_dismissed "$final")
[ "$moves" -ge $((played_ms / 3000)) ] || e2e_fail "only $moves moves in the ${played_ms} ms of play at Speed 95"
[ "$(field wasted_swaps "$final")" = 0 ] || e2e_fail "swaps that matched nothing: $final"
[ "$(field stray_clicks "$final")" = 0 ] || e2e_fail "clicks beside any target: $final"
[ $(($(field matching_swaps "$final") + $(field bomb_moves "$final"))) = "$moves" ] ||
  e2e_fail "moves that were neither matching swaps nor bomb moves: $final"
[ "$(field dialogues_dismissed "$on_board")" -ge 1 ] || e2e_fail "not even the new-game dialogue was dismissed"
held=$(status_after 0 | grep -c '^Mouse in use$' || true)
[ "$held" = 0 ] || e2e_fail "play held back $held times for a mouse nobody touched"
unpaired=$(unpaired_clicks "$final")
[ "$unpaired" = 0 ] || [ "$unpaired" = 1 ] || e2e_fail "$unpaired clicks that made no move and dismissed nothing"

move_texts=$(status_after 0 | grep -Ec "$MOVE_TEXT" || true)
button_texts=$(status_after 0 | grep -Ec "$BUTTON_TEXT" || true)
# Each text comes before its clicks; play may stop between the two.
{ [ "$moves" -le "$move_texts" ] && [ "$moves" -ge $((move_texts - 1)) ]; } ||
  e2e_fail "$move_texts move texts in the status line for $moves moves"
{ [ "$dismissed" -le "$button_texts" ] && [ "$dismissed" -ge $((button_texts - 1)) ]; } ||
  e2e_fail "$button_texts button texts in the status line for $dismissed dialogues dismissed"
[ "$(probe cursor)" = "$pointer" ] || e2e_fail "the pointer was not put back after the clicks"
[ "$(beep_count)" = 1 ] || e2e_fail "$(beep_count) beeps for one Start"
e2e_note "$moves moves in ${played_ms} ms of play ($move_texts move texts, e.g. \"$(status_after 0 | grep -E "$MOVE_TEXT" | head -1)\"), $dismissed dialogues dismissed, no wasted swaps, no stray clicks, never \"Mouse in use\""
