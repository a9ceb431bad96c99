#!/usr/bin/env bash
# Origin search: gemwright-inspect finding the game in a 3840 x 2160
# screenshot without --origin. First the search alone (origin_search_benchmark
# of the native build), pinned to one core, medians of 10 repetitions; then
# the whole command on each of that benchmark's pictures written as a bitmap
# file: its processor time and peak resident set (GNU time), beside the same
# file read with --origin 0,0, which skips the search. Targets: at most 1 s of
# processor time, and a peak of at most twice the picture's pixels
# (3840 x 2160 x 4 bytes).
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_native_begin origin-search
median_rows origin_search_benchmark 10 | while IFS=, read -r name real cpu unit; do
  [ "$unit" = ms ] || e2e_fail "origin_search_benchmark reported in $unit, not ms"
  awk -v t="$cpu" 'BEGIN { exit !(t <= 1000) }' || echo "  $name took more than 1 s" >&2
  report "$name (median, ms)" "$(awk -v t="$real" 'BEGIN { printf "%.1f", t }')" \
    "processor time $(awk -v t="$cpu" 'BEGIN { printf "%.1f", t }') ms"
done

if [ ! -x /usr/bin/time ]; then
  [ -n "$BENCH_QUICK" ] || e2e_fail "the peak memory needs GNU time (/usr/bin/time, Debian package time)"
  echo "  no /usr/bin/time: the whole command is not measured"
  exit 0
fi
inspect=$NATIVE_BUILD/tools/inspect/gemwright-inspect
if [ -z "${BENCH_BUILT:-}" ] || [ ! -x "$inspect" ]; then
  cmake --build "$NATIVE_BUILD" -j "${JOBS:-2}" --target gemwright-inspect >"$E2E_WORK/inspect-build.log" 2>&1 ||
    { tail -40 "$E2E_WORK/inspect-build.log" >&2; e2e_fail "gemwright-inspect did not build"; }
fi
picture=$E2E_WORK/origin-search-picture.bmp
trap 'rm -f "$picture"' EXIT
limit_kb=$((2 * 3840 * 2160 * 4 / 1024))

# run ARGS...: the tool on the picture; sets PEAK_KB, SECONDS_CPU and STATUS.
run() {
  STATUS=0
  /usr/bin/time -f '%M %U %S' -o "$E2E_WORK/origin-search.time" "$inspect" "$picture" "$@" >/dev/null 2>&1 || STATUS=$?
  read -r PEAK_KB user system < <(tail -1 "$E2E_WORK/origin-search.time")
  SECONDS_CPU=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
}

names=$("$NATIVE_BUILD/benchmarks/origin_search_benchmark" --list-pictures)
[ -z "$BENCH_QUICK" ] || names=$(head -2 <<<"$names")
for name in $names; do
  "$NATIVE_BUILD/benchmarks/origin_search_benchmark" --write-picture "$name" "$picture" ||
    e2e_fail "no picture $name"
  run --origin 0,0
  without="--origin 0,0: $PEAK_KB kB, $SECONDS_CPU s"
  run
  report "$name: whole command, peak (kB)" "$PEAK_KB" "$SECONDS_CPU s processor time, status $STATUS; $without"
  [ -n "$BENCH_QUICK" ] || [ "$PEAK_KB" -le "$limit_kb" ] || echo "  $name: peak over $limit_kb kB" >&2
  [ -n "$BENCH_QUICK" ] || awk -v t="$SECONDS_CPU" 'BEGIN { exit !(t <= 1) }' || echo "  $name took more than 1 s" >&2
done
