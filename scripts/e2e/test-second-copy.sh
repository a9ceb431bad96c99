#!/usr/bin/env bash
# One copy at a time: a second gemwright.exe, started from another folder
# while the first plays, brings the first one's window back (restored from
# minimised) and exits with status 0 within 5 s (the time it took is reported), leaving
# no file in its folder and no window of its own; the first goes on playing.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin second-copy

make_settings "$E2E_DIR/Marrowvane.sav" 100 0 0
start_game 21 off
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status
start_play
expect_status_after 0 "$MOVE_TEXT" 30 "a first move"

main_window_count() { probe list-windows | awk -F'\t' -v t="$MAIN_TITLE" '$NF == t' | wc -l; }
window_shown() { probe list-windows | awk -F'\t' -v t="$MAIN_TITLE" '$NF == t && $2 == "visible"' | grep -q .; }
rect_is_not() { [ "$(probe window-rect "$MAIN_TITLE")" != "$1" ]; }

normal_rect=$(probe window-rect "$MAIN_TITLE")
probe minimize "$MAIN_TITLE" >/dev/null
wait_until 30 "Gemwright's window to be minimised" rect_is_not "$normal_rect"

second=$E2E_DIR/second-copy
mkdir -p "$second"
cp "$E2E_GEMWRIGHT" "$second/"
line=$(status_lines)
started=$(now_ms)
status=0
(cd "$second" && exec timeout 30 "$WINE_LOADER" ./gemwright.exe) >>"$E2E_DIR/second-copy.log" 2>&1 || status=$?
took_ms=$(($(now_ms) - started))
[ "$status" != 124 ] || e2e_fail "the second copy had not exited after 30 s"
[ "$status" = 0 ] || e2e_fail "the second copy exited with status $status"
[ "$took_ms" -le 5000 ] || e2e_fail "the second copy took $took_ms ms to exit, more than the 5 s the README names"
e2e_note "the second copy exited with 0 after $took_ms ms"
left=$(find "$second" -mindepth 1 ! -name gemwright.exe -printf '%f ')
[ -z "$left" ] || e2e_fail "the second copy left files in its folder: $left"
[ "$(main_window_count)" = 1 ] || e2e_fail "$(main_window_count) windows titled \"$MAIN_TITLE\""
wait_until 10 "the first copy's window to be restored" test "$(probe window-rect "$MAIN_TITLE")" = "$normal_rect"
window_shown || e2e_fail "the first copy's window is not shown"
e2e_note "the first copy's window is restored: $normal_rect"

gemwright_running || e2e_fail "the first copy is gone"
start_caption_is_not "&Start" || e2e_fail "play stopped when the second copy started"
expect_status_after "$line" "$MOVE_TEXT" 30 "a move after the second copy left"
e2e_note "the first copy went on playing"
stop_play
