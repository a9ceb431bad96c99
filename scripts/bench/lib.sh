# shellcheck shell=bash
# Shared helpers of the benchmark scripts, on top of the end-to-end harness
# (scripts/e2e/lib.sh): the benchmark programs of the Windows build, the
# processor time and memory of a Wine process read from /proc, and one line
# per figure in $E2E_WORK/results.txt. Sourced, not run.
#
# Every script takes --quick: a few seconds per measurement, only to show
# that the benchmark still runs (its figures mean nothing then).

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/e2e/lib.sh
. "$BENCH_ROOT/scripts/e2e/lib.sh"
export E2E_WORK=${E2E_WORK:-${GEMWRIGHT_OUT:-$BENCH_ROOT/out}/bench}
BENCH_RESULTS=$E2E_WORK/results.txt
CLOCK_TICKS=$(getconf CLK_TCK)

BENCH_QUICK=
for arg in "$@"; do
  case $arg in
    --quick) BENCH_QUICK=1 ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
  esac
done

# bench_seconds FULL QUICK: how long to measure.
bench_seconds() { if [ -n "$BENCH_QUICK" ]; then echo "$2"; else echo "$1"; fi; }

# The Windows programs of the end-to-end tests and of the benchmarks, brought
# up to date unless the caller did so (BENCH_BUILT).
build_benchmark_programs() {
  if [ -n "${BENCH_BUILT:-}" ]; then
    windows_program_paths
  else
    build_windows_programs
    local log=$E2E_BUILD.bench-build.log
    echo "== building the benchmark programs in $E2E_BUILD"
    cmake --build "$E2E_BUILD" -j "${JOBS:-2}" --target gemwright-spin screen-copy-benchmark bare-window \
      >"$log" 2>&1 || { tail -40 "$log" >&2; e2e_fail "the benchmark programs did not build"; }
  fi
  # shellcheck disable=SC2034  # read by the benchmarks that source this file
  BENCH_PROGRAMS=$E2E_BUILD/benchmarks/win32
}

# bench_begin NAME: the benchmark's folder (see e2e_begin) and a Wine session
# of its own, on a virtual display of $SCREEN_SIZE, unless the caller has one
# going (E2E_SESSION); what it starts ends with the script.
bench_begin() {
  install_build_tools
  build_benchmark_programs
  if [ -z "${E2E_SESSION:-}" ]; then
    start_wine_session
    E2E_SESSION=1
    E2E_OWN_SESSION=1
  fi
  e2e_begin "$1"
  mkdir -p "$(dirname "$BENCH_RESULTS")"
}

# report NAME VALUE [NOTE]: one figure, shown and kept.
report() {
  printf '  %-44s %12s  %s\n' "$1" "$2" "${3:-}"
  printf '%s\t%s\t%s\t%s\n' "$E2E_TEST" "$1" "$2" "${3:-}" >>"$BENCH_RESULTS"
}

# Processor time (user + system, all threads) of a process so far, in clock
# ticks, as /proc/PID/stat counts it.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# The same in nanoseconds, as the scheduler measures it (/proc/PID/task/*/schedstat):
# exact where the clock ticks only sample.
cpu_nanoseconds() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'; }

now_seconds() { date +%s.%N; }

# A field of /proc/PID/status in kB: VmHWM (peak resident), VmRSS, RssAnon, RssFile.
memory_kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

# The wineserver of this session's prefix.
wineserver_pid() {
  local pid
  for pid in $(pgrep -x wineserver64 || true) $(pgrep -x wineserver || true); do
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && { echo "$pid"; return; }
  done
}

# cpu_percent TICKS SECONDS: processor time as a share of one core, in %.
cpu_percent() { awk -v t="$1" -v s="$2" -v hz="$CLOCK_TICKS" 'BEGIN { printf "%.3f", 100 * t / hz / s }'; }

# cpu_percent_ns NANOSECONDS SECONDS: the same from the scheduler's count.
cpu_percent_ns() { awk -v t="$1" -v s="$2" 'BEGIN { printf "%.3f", 100 * t / 1e9 / s }'; }

# measure_cpu SECONDS PID...: sleeps SECONDS and sets CPU_TICKS and CPU_NS
# (one value per PID, in order) to the processor time each used meanwhile,
# and CPU_SECONDS to the wall time it took.
measure_cpu() {
  local seconds=$1 pid start end i=0
  shift
  local ticks=() ns=()
  start=$(now_seconds)
  for pid in "$@"; do
    ticks+=("$(cpu_ticks "$pid")")
    ns+=("$(cpu_nanoseconds "$pid")")
  done
  sleep "$seconds"
  CPU_TICKS=()
  CPU_NS=()
  for pid in "$@"; do
    CPU_TICKS+=($(($(cpu_ticks "$pid") - ticks[i])))
    CPU_NS+=($(($(cpu_nanoseconds "$pid") - ns[i])))
    i=$((i + 1))
  done
  end=$(now_seconds)
  CPU_SECONDS=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
}

# cpu_note I: how the figure of the I-th process measured came about.
cpu_note() {
  echo "${CPU_TICKS[$1]} ticks of 1/$CLOCK_TICKS s in ${CPU_SECONDS}s; scheduler: $(cpu_percent_ns "${CPU_NS[$1]}" "$CPU_SECONDS") %"
}

# start_board_game SEED: the practice game on a session script of moves
# only, so that no dialogue ever covers its board.
start_board_game() {
  local script=$E2E_DIR/board-only.txt
  echo "moves 1000000" >"$script"
  GAME_SUMMARY=$E2E_DIR/game-summary.json
  probe wait-gone "$GAME_TITLE" 30000 >/dev/null || e2e_fail "a practice game from before is still open"
  "$WINE_LOADER" "$E2E_PRACTICE_GAME" --seed "$1" --schedule off --script "$(winpath "$script")" \
    --summary "$(winpath "$GAME_SUMMARY")" >>"$E2E_DIR/practice-game.log" 2>&1 &
  GAME_PID=$!
  E2E_PIDS+=("$GAME_PID")
  probe wait-window "$GAME_TITLE" 30000 >/dev/null || e2e_fail "the practice game's window did not appear"
}

# Gemwright as a user ends it, through its window's close box.
close_gemwright() {
  probe close "$MAIN_TITLE" >/dev/null || e2e_fail "no Gemwright window to close"
  probe wait-gone "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "Gemwright did not close"
  end_process "$GW_PID"
}

# use_gemwright EXE NAME: the program start_gemwright starts from now on,
# copied in under the name gemwright.exe.
use_gemwright() {
  local folder=$E2E_DIR/program-$2
  mkdir -p "$folder"
  cp "$1" "$folder/gemwright.exe"
  E2E_GEMWRIGHT=$folder/gemwright.exe
}

# The native benchmarks, brought up to date in GEMWRIGHT_NATIVE_BUILD (by
# default the test command's native build folder) unless the caller did so
# (BENCH_BUILT).
build_native_benchmarks() {
  NATIVE_BUILD=${GEMWRIGHT_NATIVE_BUILD:-${GEMWRIGHT_OUT:-$BENCH_ROOT/out}/native}
  [ -z "${BENCH_BUILT:-}" ] || return 0
  install_build_tools
  local log=$NATIVE_BUILD.bench-build.log
  mkdir -p "$NATIVE_BUILD"
  [ -f "$NATIVE_BUILD/CMakeCache.txt" ] || cmake -S "$BENCH_ROOT" -B "$NATIVE_BUILD" -DCMAKE_BUILD_TYPE=Release >"$log"
  echo "== building the native benchmarks in $NATIVE_BUILD"
  cmake --build "$NATIVE_BUILD" -j "${JOBS:-2}" --target decision_benchmark memory_growth origin_search_benchmark >"$log" 2>&1 ||
    { tail -40 "$log" >&2; e2e_fail "the native benchmarks did not build"; }
}

# bench_native_begin NAME: a benchmark of the native build.
bench_native_begin() {
  E2E_TEST=$1
  mkdir -p "$E2E_WORK"
  build_native_benchmarks
  echo "== $E2E_TEST"
}

# median_rows PROGRAM REPETITIONS: runs a Google Benchmark program of the
# native build, pinned to one core, REPETITIONS times (twice, briefly, in the
# quick mode), and prints each benchmark's median as "name,real,cpu,unit".
median_rows() {
  local program=$1 options=(--benchmark_repetitions="$2") pin=()
  [ -z "$BENCH_QUICK" ] || options=(--benchmark_min_time=0.01 --benchmark_repetitions=2)
  if command -v taskset >/dev/null && [ "$(nproc)" -gt 1 ]; then pin=(taskset -c 1); fi
  "${pin[@]}" "$NATIVE_BUILD/benchmarks/$program" "${options[@]}" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >"$E2E_WORK/$program.csv" 2>"$E2E_WORK/$program.log" ||
    { cat "$E2E_WORK/$program.log" >&2; e2e_fail "$program failed"; }
  # name,iterations,real_time,cpu_time,time_unit,...
  grep '_median"' "$E2E_WORK/$program.csv" | tr -d '"' | cut -d, -f1,3-5 | sed 's/_median,/,/'
}
