#!/usr/bin/env bash
# A display scaled to 150 % (Wine at 144 DPI): when the browser draws the
# game larger, nothing is recognised and the status says "Display at 150%",
# and nothing is clicked; a browser whose own zoom keeps the game at 100 %
# is played as usual.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin display-scale
observe_seconds=${E2E_OBSERVE_SECONDS:-3}

set_dpi() {
  "$WINE_LOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    e2e_fail "could not set the display's DPI to $1"
}
set_dpi 144
reset_dpi() { set_dpi 96; }
E2E_CLEANUP+=(reset_dpi)

clicks_of() { field clicks "$(game_summary)"; }

make_settings "$E2E_DIR/Marrowvane.sav" 100 0 0
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status

start_game 23 off --zoom 150
start_play
expect_label lblInfo "Display at 150%"
line=$(status_lines)
observe "$observe_seconds"
[ "$(clicks_of)" = 0 ] || e2e_fail "the game took clicks while drawn at 150 %"
[ "$(status_after "$line" | wc -l)" = 0 ] || e2e_fail "status texts while scaled: $(status_after "$line" | tr '\n' '|')"
e2e_note "the game drawn at 150 % on a 144 DPI display: \"Display at 150%\", no click in the ${OBSERVED_MS} ms observed"
close_game

line=$(status_lines)
start_game 24 off
expect_status_after "$line" "$MOVE_TEXT" 30 "a move with the game at 100 % on the 144 DPI display"
e2e_note "the game drawn at 100 % on the same display: played"
stop_play
