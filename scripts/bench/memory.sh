#!/usr/bin/env bash
# Memory on a 3840 x 2160 screen: the peak resident set (VmHWM, what Windows
# calls the peak working set) of gemwright.exe's Wine process after two
# minutes of play at Speed 100 against the practice game with its dialogues,
# beside bare-window.exe, the main window alone, which is Wine's and the
# window's share; the difference is the program's own. Then the peak after
# the Picture command, which copies the whole desktop into a bitmap file.
set -euo pipefail
export SCREEN_SIZE=${SCREEN_SIZE:-3840x2160}
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_begin memory
seconds=$(bench_seconds 120 8)

# memory NAME PID: its peak and present resident set, private and mapped from files.
memory() {
  local peak
  peak=$(memory_kib "$2" VmHWM)
  report "$1: peak resident (kB)" "$peak" \
    "now $(memory_kib "$2" VmRSS) kB: $(memory_kib "$2" RssAnon) kB private, $(memory_kib "$2" RssFile) kB of files"
  PEAK_KIB=$peak
}

bare=$E2E_DIR/bare
mkdir -p "$bare"
cp "$BENCH_PROGRAMS/bare-window.exe" "$bare/"
(cd "$bare" && exec "$WINE_LOADER" ./bare-window.exe) >>"$E2E_DIR/bare-window.log" 2>&1 &
bare_pid=$!
E2E_PIDS+=("$bare_pid")
probe wait-window "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "bare-window's window did not appear"
sleep 3
memory "bare-window, the window alone" "$bare_pid"
baseline=$PEAK_KIB
probe close "$MAIN_TITLE" >/dev/null
probe wait-gone "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "bare-window did not close"

make_settings "$E2E_DIR/Marrowvane.sav" 100 0 0
start_game 4 on
start_gemwright "$E2E_DIR/Marrowvane.sav"
start_play
sleep "$seconds"
moves=$(field moves "$(game_summary)")
[ "$moves" -gt 0 ] || e2e_fail "no move in ${seconds}s"
memory "gemwright after ${seconds}s of play ($moves moves)" "$GW_PID"
report "gemwright's own share of the peak (kB)" "$((PEAK_KIB - baseline))" "over bare-window's"
stop_play

choose "&Options" "&Picture"
probe press-ok "Picture" 60000 >/dev/null || e2e_fail "no message box after the Picture command"
memory "gemwright after a Picture" "$GW_PID"
close_gemwright
