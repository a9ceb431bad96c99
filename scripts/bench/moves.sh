#!/usr/bin/env bash
# Moves per minute at Speed 100 against the practice game with its scheduled
# dialogues off, over five minutes, beside the bound that the waits set.
#
# Every turn writes its status text once (a move, or the button it presses),
# so the status line's log, with the tick of each write, gives each turn's
# kind and length. A turn starts on a Timer1 tick; the ticks that fall due
# while it waits are skipped, and Wine keeps the timer on its 100 ms grid, so
# the next turn starts on the first tick after the turn's waits: a turn of W
# ms of waits lasts (floor(W / 100) + 1) x 100 ms. A move waits 0 + 100 + 50
# + 1000 = 1150 ms and lasts 1200 ms; a button waits its settle time, 500 ms
# (1000 for Restart), and lasts 600 (1100).
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_begin moves
seconds=$(bench_seconds 300 12)

make_settings "$E2E_DIR/Marrowvane.sav" 100 0 0
start_game 2 off
start_gemwright "$E2E_DIR/Marrowvane.sav"
watch_status
start_play
sleep "$(bench_seconds 10 3)"
before=$(game_summary)
from=$(status_lines)
sleep "$seconds"
after=$(game_summary)
to=$(status_lines)
stop_play
moves=$(($(field moves "$after") - $(field moves "$before")))
dialogues=$(($(field dialogues_dismissed "$after") - $(field dialogues_dismissed "$before")))

# The turns that began within the window, each with its tick and text.
sed -n "$((from + 1)),${to}p" "$STATUS_LOG" >"$E2E_DIR/turns.log"
awk -F'\t' -v move="$MOVE_TEXT" -v button="$BUTTON_TEXT" -v gaps="$E2E_DIR/gaps.txt" '
  function lasts(waits) { return (int(waits / 100) + 1) * 100 }
  {
    tick[NR] = $1
    if ($2 ~ move) { kind[NR] = "move"; waits[NR] = 1150 }
    else if ($2 == "Restart") { kind[NR] = "button"; waits[NR] = 1000 }
    else if ($2 ~ button) { kind[NR] = "button"; waits[NR] = 500 }
    else { kind[NR] = "other"; waits[NR] = 0 }
  }
  END {
    # The last turn is still under way: the turns before it are measured.
    for (i = 1; i < NR; i++) {
      bound += lasts(waits[i])
      if (kind[i] == "other") others++
      if (kind[i] != "move") continue
      moves++
      if (kind[i + 1] == "move") print tick[i + 1] - tick[i] >gaps
    }
    print moves + 0, tick[NR] - tick[1], bound + 0, others + 0
  }' "$E2E_DIR/turns.log" >"$E2E_DIR/turns.txt"
read -r log_moves took bound others <"$E2E_DIR/turns.txt"
[ "$log_moves" -gt 0 ] || e2e_fail "no move in the window"
sort -n "$E2E_DIR/gaps.txt" | awk '{ g[NR] = $1; sum += $1; if ($1 > 1250) late++ }
  END { printf "%d %d %.1f %d %d %d\n", NR, g[int((NR + 1) / 2)], sum / NR, g[1], g[NR], late + 0 }' \
  >"$E2E_DIR/gaps.summary"
read -r pairs median mean shortest longest late <"$E2E_DIR/gaps.summary"

per_minute() { awk -v m="$1" -v ms="$2" 'BEGIN { printf "%.2f", m * 60000 / ms }'; }
report "moves in the window (summary / status log)" "$moves / $log_moves" "$dialogues dialogues dismissed"
report "moves per minute, measured" "$(per_minute "$log_moves" "$took")" "over ${took} ms of turns"
report "moves per minute, bound of the waits" "$(per_minute "$log_moves" "$bound")" \
  "the same turns at their bound: ${bound} ms"
report "measured / bound" "$(awk -v a="$bound" -v b="$took" 'BEGIN { printf "%.3f", a / b }')"
report "move to next move (ms): median" "$median" "mean $mean, from $shortest to $longest, $pairs pairs"
report "move to next move: later than 1250 ms" "$late" "of $pairs"
report "turns of other kinds" "$others"
