#!/usr/bin/env bash
# Processor use while playing: gemwright.exe at Speed 95 against the practice
# game (no scheduled dialogues) for two minutes, its processor time (user +
# system, from /proc of the Wine process) over the wall time; then the same
# with gemwright-spin.exe, whose waits spin instead of sleeping. The
# wineserver's time is shown beside each: every Win32 call that crosses
# processes goes through it. With BENCH_COMPARE_BUILD set to another Windows
# build folder, that build's gemwright.exe is measured third, in the same way.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_begin cpu-play
seconds=$(bench_seconds 120 8)
warm_up=$(bench_seconds 10 3)

make_settings "$E2E_DIR/Marrowvane.sav" 95 0 0
programs=("$E2E_GEMWRIGHT" "$BENCH_PROGRAMS/gemwright-spin.exe")
names=(gemwright gemwright-spin)
if [ -n "${BENCH_COMPARE_BUILD:-}" ]; then
  programs+=("$BENCH_COMPARE_BUILD/gemwright.exe")
  names+=(gemwright-compared)
fi
for i in "${!programs[@]}"; do
  name=${names[i]}
  use_gemwright "${programs[i]}" "$name"
  start_game 1 off
  start_gemwright "$E2E_DIR/Marrowvane.sav"
  start_play
  sleep "$warm_up"
  before=$(game_summary)
  server=$(wineserver_pid)
  measure_cpu "$seconds" "$GW_PID" "$server" "$GAME_PID"
  after=$(game_summary)
  moves=$(($(field moves "$after") - $(field moves "$before")))
  [ "$moves" -gt 0 ] || e2e_fail "$name made no move in ${seconds}s"
  report "$name processor use (% of a core)" "$(cpu_percent "${CPU_TICKS[0]}" "$CPU_SECONDS")" \
    "$(cpu_note 0); $moves moves"
  report "$name: wineserver (% of a core)" "$(cpu_percent "${CPU_TICKS[1]}" "$CPU_SECONDS")" "$(cpu_note 1)"
  report "$name: practice game (% of a core)" "$(cpu_percent "${CPU_TICKS[2]}" "$CPU_SECONDS")" "$(cpu_note 2)"
  close_gemwright
  close_game
done
