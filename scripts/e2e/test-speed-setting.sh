#!/usr/bin/env bash
# Speed edited through the menus and the scroll bar, as a user does: Save
# writes a 1024-byte "Marrowvane.sav" that differs from the file before only
# in the Speed byte (offset 33), and the next moves are made at the new speed
# without a restart. A link planted beside the settings file, under the name a
# temporary file once had, is not written through: the file it leads to stays.
#
# A move's texts follow one another by the whole move: at Speed S the turn
# delay D is at least (100 - S) * 10 ms and a move lasts 3.5 D + 1150 ms and
# more; at Speed 50 that is 2900 ms or more, at Speed 100 about 1200 ms.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin speed-setting
slow_ms=2500  # no move at Speed 100 lasts this long, every move at Speed 50 longer

before=$E2E_DIR/Marrowvane-before.sav
make_settings "$before" 50 0 0
start_game 17 off
start_gemwright "$before"
watch_status
expect_speed_item 50

expect_slow_moves "$slow_ms" "at Speed 50"

victim=$E2E_DIR/victim.txt
printf 'another file' >"$victim"
ln -sf "$victim" "$GW_FOLDER/Marrowvane.sav.tmp"
edit_speed 50 100
choose "&Save"
expect_label lblInfo "Speed saved"
expect_speed_item 100
[ "$(cat "$victim")" = "another file" ] || e2e_fail "Save wrote through the link planted beside the settings file"
[ -L "$GW_FOLDER/Marrowvane.sav.tmp" ] || e2e_fail "Save replaced the link planted beside the settings file"
rm "$GW_FOLDER/Marrowvane.sav.tmp"
e2e_note "a link planted beside the settings file was not written through"

saved=$GW_FOLDER/Marrowvane.sav
[ "$(stat -c %s "$saved")" = 1024 ] || e2e_fail "the saved settings file has $(stat -c %s "$saved") bytes"
[ "$(byte_at "$saved" "$SPEED_OFFSET")" = 100 ] || e2e_fail "byte $SPEED_OFFSET is $(byte_at "$saved" "$SPEED_OFFSET"), not 100"
# cmp -l lists each differing byte: its place (from 1) and both values.
differences=$(cmp -l "$before" "$saved" || true)
{ [ "$(wc -l <<<"$differences")" = 1 ] && [ "$(awk '{ print $1 }' <<<"$differences")" = $((SPEED_OFFSET + 1)) ]; } ||
  e2e_fail "the saved file differs from the one before elsewhere than in the Speed byte: $(tr '\n' ';' <<<"$differences")"
e2e_note "saved: 1024 bytes, byte $SPEED_OFFSET = 100, every other byte as before"

kill -0 "$GW_PID" || e2e_fail "Gemwright is gone"
play_moves 3
slowest=$(sort -n <<<"$MOVE_GAPS" | tail -1)
[ "$slowest" -lt "$slow_ms" ] || e2e_fail "a move took ${slowest} ms after Speed 100 was saved"
e2e_note "Speed 100, same program run: $(moves_text)"
summary=$(game_summary)
{ [ "$(field wasted_swaps "$summary")" = 0 ] && [ "$(field stray_clicks "$summary")" = 0 ]; } ||
  e2e_fail "wasted swaps or stray clicks: $summary"
