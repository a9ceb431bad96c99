#!/usr/bin/env bash
# Idle: the processor use of gemwright.exe over a minute in each state in
# which it only waits for its timers: ready but never started (no timer
# runs), playing with no game to be found (Timer1 looks for the window every
# 100 ms, Timer4 polls the Ctrl key every 50 ms, Timer3 shows the play time
# every second), and stopped after play (Timer1 still ticks, doing nothing).
# Beside them bare-window.exe, the main window alone, without and with the
# three timers of play running (ticks that do nothing), and the wineserver.
# With BENCH_COMPARE_BUILD set to another Windows build folder, that build's
# gemwright.exe is measured after ours, in the same way.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_begin idle
seconds=$(bench_seconds 60 5)

# measure NAME PID: the process's and the wineserver's share of a core.
measure() {
  measure_cpu "$seconds" "$2" "$(wineserver_pid)"
  report "$1 (% of a core)" "$(cpu_percent "${CPU_TICKS[0]}" "$CPU_SECONDS")" \
    "$(cpu_note 0); wineserver $(cpu_percent_ns "${CPU_NS[1]}" "$CPU_SECONDS") %"
}

# bare_window NAME [ARGUMENTS]: bare-window.exe measured like gemwright.exe.
bare_window() {
  local name=$1 folder=$E2E_DIR/bare pid
  shift
  mkdir -p "$folder"
  cp "$BENCH_PROGRAMS/bare-window.exe" "$folder/"
  (cd "$folder" && exec "$WINE_LOADER" ./bare-window.exe "$@") >>"$E2E_DIR/bare-window.log" 2>&1 &
  pid=$!
  E2E_PIDS+=("$pid")
  probe wait-window "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "bare-window's window did not appear"
  sleep 2
  measure "$name" "$pid"
  probe close "$MAIN_TITLE" >/dev/null
  probe wait-gone "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "bare-window did not close"
}

bare_window "bare-window, the window alone"
bare_window "bare-window with the three play timers" --timers

make_settings "$E2E_DIR/Marrowvane.sav" 95 0 0

# gemwright_states NAME: the program start_gemwright starts, in the three states.
gemwright_states() {
  start_gemwright "$E2E_DIR/Marrowvane.sav"
  sleep 2
  measure "$1 ready, never started" "$GW_PID"
  start_play
  expect_label lblInfo "Game not found"
  measure "$1 playing, game not found" "$GW_PID"
  stop_play
  expect_label lblInfo "Paused"
  measure "$1 stopped after play" "$GW_PID"
  close_gemwright
}

gemwright_states gemwright
if [ -n "${BENCH_COMPARE_BUILD:-}" ]; then
  use_gemwright "$BENCH_COMPARE_BUILD/gemwright.exe" compared
  gemwright_states gemwright-compared
fi
