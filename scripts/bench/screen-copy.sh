#!/usr/bin/env bash
# Screen copy per turn: screen-copy-benchmark.exe times a turn's capture of
# the game area and its readings through the real screen reader, and a copy
# of the whole screen in the same rounds, on virtual displays of 1280 x 1024
# and 3840 x 2160 (or of $SCREEN_SIZE alone), with the practice game's board
# on the screen. With BENCH_COMPARE_BUILD set to another Windows build folder,
# that build's benchmark runs beside ours in the same session.
set -euo pipefail
if [ -z "${SCREEN_SIZE:-}" ]; then
  for size in 1280x1024 3840x2160; do SCREEN_SIZE=$size "$0" "$@"; done
  exit 0
fi
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_begin "screen-copy-$SCREEN_SIZE"
rounds=$(bench_seconds 300 20)

start_board_game 3
board_shows() { [ "$(field screen "$(game_summary)")" = 14 ]; }
wait_until 30 "the practice game's board" board_shows
sleep 1  # the page is drawn on the game's own thread

# Under Wine every BitBlt from the screen reads one X image into memory the
# C library maps afresh above a size, and on a machine where touching fresh
# pages is slow that step, which Windows does not have, outweighs the copy.
# Each build is therefore timed twice: as is, and with the C library told
# to keep large blocks, which leaves the program's own cost.
KEEP_LARGE_BLOCKS=glibc.malloc.mmap_threshold=67108864:glibc.malloc.trim_threshold=134217728

# run_benchmark NAME EXE: runs of the benchmark, their figures reported
# under NAME and NAME-kept.
run_benchmark() {
  local variant tunables
  for variant in "$1" "$1-kept"; do
    tunables=
    [ "$variant" = "$1" ] || tunables=$KEEP_LARGE_BLOCKS
    run_benchmark_once "$variant" "$2" "$tunables"
  done
}

# run_benchmark_once NAME EXE TUNABLES: one run, with the C library's TUNABLES.
run_benchmark_once() {
  local figures=$E2E_DIR/figures-$1.txt read_move
  GLIBC_TUNABLES=$3 "$WINE_LOADER" "$2" "$rounds" | tr -d '\r' >"$figures" ||
    e2e_fail "screen-copy-benchmark failed: $(cat "$figures")"
  e2e_note "$1: $(head -1 "$figures")"
  read_move=$(sed -n '1s/.*the turn read: //p' "$figures")
  [[ "$read_move" =~ $MOVE_TEXT ]] || e2e_fail "the turns read \"$read_move\", not a move: the board was not on the screen"
  while read -r name _ median _ p90; do
    report "$SCREEN_SIZE $1 $name (median µs)" "$median" "90th percentile $p90 µs"
  done < <(grep '_us' "$figures")
  report "$SCREEN_SIZE $1 whole screen / turn (medians)" "$(awk '/ratio/ { print $2 }' "$figures")"
}

if [ -z "${BENCH_COMPARE_BUILD:-}" ]; then
  run_benchmark ours "$BENCH_PROGRAMS/screen-copy-benchmark.exe"
else
  # Another build's screen reader beside ours, taking turns, twice each.
  for pass in 1 2; do
    run_benchmark "ours-$pass" "$BENCH_PROGRAMS/screen-copy-benchmark.exe"
    run_benchmark "compared-$pass" "$BENCH_COMPARE_BUILD/benchmarks/win32/screen-copy-benchmark.exe"
  done
fi
