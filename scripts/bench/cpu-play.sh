#!/usr/bin/env bash
# Processor use while playing: gemwright.exe at Speed 95 against the practice
# game (no scheduled dialogues) for two minutes, its processor time (user +
# system, from /proc of the Wine process) over the wall time; then the same
# with gemwright-spin.exe, whose waits spin instead of sleeping. The
# wineserver's time is shown beside each: every Win32 call that crosses
# processes goes through it. With BENCH_COMPARE_BUILD set to another Windows
# build folder, that build's gemwright.exe is measured third, in the same way.
#
# A session as a user plays it: CPU_PLAY_SECONDS of play per measurement,
# CPU_PLAY_DIALOGUES=on for the game's scheduled dialogues, CPU_PLAY_PASSES
# rounds of the programs taking turns (their figures are summed per program),
# CPU_PLAY_SPIN=0 without gemwright-spin.exe.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_begin cpu-play
seconds=$(bench_seconds "${CPU_PLAY_SECONDS:-120}" 8)
warm_up=$(bench_seconds 10 3)
dialogues=${CPU_PLAY_DIALOGUES:-off}
passes=${CPU_PLAY_PASSES:-1}

make_settings "$E2E_DIR/Marrowvane.sav" 95 0 0
programs=("$E2E_GEMWRIGHT")
names=(gemwright)
if [ "${CPU_PLAY_SPIN:-1}" != 0 ]; then
  programs+=("$BENCH_PROGRAMS/gemwright-spin.exe")
  names+=(gemwright-spin)
fi
if [ -n "${BENCH_COMPARE_BUILD:-}" ]; then
  programs+=("$BENCH_COMPARE_BUILD/gemwright.exe")
  names+=(gemwright-compared)
fi
e2e_note "Speed 95, dialogues $dialogues, ${seconds}s a measurement, $passes pass(es); load average $(cut -d' ' -f1-3 /proc/loadavg)"

# Per program, the sums over the passes: clock ticks of the program, the
# wineserver and the game, wall seconds and moves.
declare -A total
for pass in $(seq "$passes"); do
  for i in "${!programs[@]}"; do
    name=${names[i]}
    use_gemwright "${programs[i]}" "$name"
    start_game "$pass" "$dialogues"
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
      "$(cpu_note 0); $moves moves; pass $pass; load average $(cut -d' ' -f1 /proc/loadavg)"
    report "$name: wineserver (% of a core)" "$(cpu_percent "${CPU_TICKS[1]}" "$CPU_SECONDS")" "$(cpu_note 1)"
    report "$name: practice game (% of a core)" "$(cpu_percent "${CPU_TICKS[2]}" "$CPU_SECONDS")" "$(cpu_note 2)"
    total[$name.program]=$((${total[$name.program]:-0} + CPU_TICKS[0]))
    total[$name.server]=$((${total[$name.server]:-0} + CPU_TICKS[1]))
    total[$name.moves]=$((${total[$name.moves]:-0} + moves))
    total[$name.seconds]=$(awk -v a="${total[$name.seconds]:-0}" -v b="$CPU_SECONDS" 'BEGIN { print a + b }')
    close_gemwright
    close_game
  done
done
if [ "$passes" -gt 1 ]; then
  for name in "${names[@]}"; do
    report "$name over all passes (% of a core)" "$(cpu_percent "${total[$name.program]}" "${total[$name.seconds]}")" \
      "wineserver $(cpu_percent "${total[$name.server]}" "${total[$name.seconds]}") %; ${total[$name.moves]} moves in ${total[$name.seconds]}s"
  done
fi
