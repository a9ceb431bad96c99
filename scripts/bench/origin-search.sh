#!/usr/bin/env bash
# Origin search: gemwright-inspect finding the game in a 3840 x 2160
# screenshot without --origin (origin_search_benchmark of the native build),
# pinned to one core; medians of 10 repetitions.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_native_begin origin-search
if [ -n "$BENCH_QUICK" ]; then
  options=(--benchmark_min_time=0.01 --benchmark_repetitions=2)
else
  options=(--benchmark_repetitions=10)
fi
pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -gt 1 ]; then pin=(taskset -c 1); fi
"${pin[@]}" "$NATIVE_BUILD/benchmarks/origin_search_benchmark" "${options[@]}" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$E2E_WORK/origin-search.csv" 2>"$E2E_WORK/origin-search.log" ||
  { cat "$E2E_WORK/origin-search.log" >&2; e2e_fail "origin_search_benchmark failed"; }
# name,iterations,real_time,cpu_time,time_unit,... in milliseconds
grep '_median"' "$E2E_WORK/origin-search.csv" | tr -d '"' | while IFS=, read -r name _ real cpu unit _; do
  [ "$unit" = ms ] || e2e_fail "origin_search_benchmark reported in $unit, not ms"
  awk -v t="$real" 'BEGIN { exit !(t <= 1000) }' || echo "  ${name%_median} took more than 1 s" >&2
  report "${name%_median} (median, ms)" "$(awk -v t="$real" 'BEGIN { printf "%.1f", t }')" \
    "processor time $(awk -v t="$cpu" 'BEGIN { printf "%.1f", t }') ms"
done
