#!/usr/bin/env bash
# Decision: one board reading plus move search, the decision benchmark of
# the native build, pinned to one core; medians of 20 repetitions.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_native_begin decision
if [ -n "$BENCH_QUICK" ]; then
  options=(--benchmark_min_time=0.01 --benchmark_repetitions=2)
else
  options=(--benchmark_repetitions=20)
fi
pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -gt 1 ]; then pin=(taskset -c 1); fi
"${pin[@]}" "$NATIVE_BUILD/benchmarks/decision_benchmark" "${options[@]}" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$E2E_WORK/decision.csv" 2>"$E2E_WORK/decision.log" ||
  { cat "$E2E_WORK/decision.log" >&2; e2e_fail "decision_benchmark failed"; }
# name,iterations,real_time,cpu_time,time_unit,... in nanoseconds
grep '_median"' "$E2E_WORK/decision.csv" | tr -d '"' | while IFS=, read -r name _ real cpu unit _; do
  [ "$unit" = ns ] || e2e_fail "decision_benchmark reported in $unit, not ns"
  report "${name%_median} (median, µs)" "$(awk -v t="$real" 'BEGIN { printf "%.2f", t / 1000 }')" \
    "processor time $(awk -v t="$cpu" 'BEGIN { printf "%.2f", t / 1000 }') µs"
done
