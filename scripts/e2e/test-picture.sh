#!/usr/bin/env bash
# Options > Picture writes "Gemwright.bmp" beside the program: the whole
# screen, without Gemwright's own window, and gemwright-inspect reads in it
# the board that the practice game holds.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin picture
normal_colour=(140 160 250)  # Gemwright's window and labels

start_game 19 off
start_gemwright ""
watch_status
# A few moves, so that the board is not the one the game starts with.
start_play
line=$(status_lines)
moves_made() { [ "$(status_after "$line" | grep -Ec "$MOVE_TEXT")" -ge "$1" ]; }
wait_until 60 "three moves" moves_made 3
stop_play
# The game only changes when clicked; once stopped, its board stays.
summary=$(game_summary)
[ "$(field screen "$summary")" = 14 ] || e2e_fail "the game does not show its board: $summary"

screen=$(numbers 2 "screenshot size" probe screenshot "$E2E_DIR/with-gemwright.bmp")
read -r width height <<<"$screen"
window=$(numbers 4 "rectangle of Gemwright's window" probe window-rect "$MAIN_TITLE")
read -r wleft wtop wright wbottom <<<"$window"
seen=$(bmp_count_colour "$E2E_DIR/with-gemwright.bmp" "$wleft" "$wtop" "$wright" "$wbottom" "${normal_colour[@]}")
[ "$seen" -gt 0 ] || e2e_fail "Gemwright's colour is not to be seen in its window on the screen"

choose "&Options" "&Picture"
message=$(expect_message Picture)
expect_label lblInfo "Picture saved"
picture=$GW_FOLDER/Gemwright.bmp
[ -f "$picture" ] || e2e_fail "no Gemwright.bmp beside gemwright.exe"
folder=$(winpath "$GW_FOLDER")
grep -qF "${folder//\\/\\\\}\\\\Gemwright.bmp" <<<"$message" || e2e_fail "the message does not name $folder\\Gemwright.bmp: $message"

[ "$(bmp_size "$picture")" = "$width $height" ] ||
  e2e_fail "the picture is $(bmp_size "$picture"), the screen $width $height"
left_over=$(bmp_count_colour "$picture" "$wleft" "$wtop" "$wright" "$wbottom" "${normal_colour[@]}")
[ "$left_over" = 0 ] || e2e_fail "$left_over pixels of Gemwright's window in the picture"
e2e_note "Gemwright.bmp: $width x $height, Gemwright's window not in it ($seen of its pixels on the screen)"

rect=$(render_rect)
read -r left top _ <<<"$rect"
report=$("$WINE_LOADER" "$E2E_INSPECT" "$(winpath "$picture")" --origin "$left,$top" --json) ||
  e2e_fail "gemwright-inspect failed: $report"
read_board=$(inspect_board_text <<<"$report")
game_board=$(field board "$summary")
[ "$read_board" = "$game_board" ] || e2e_fail "the picture's board is read as
  $read_board
the game holds
  $game_board"
e2e_note "gemwright-inspect reads the game's board: $game_board"
