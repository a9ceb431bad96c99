#!/usr/bin/env bash
# Decision: one board reading plus move search, the decision benchmark of
# the native build, pinned to one core; medians of 20 repetitions.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_native_begin decision
median_rows decision_benchmark 20 | while IFS=, read -r name real cpu unit; do
  [ "$unit" = ns ] || e2e_fail "decision_benchmark reported in $unit, not ns"
  report "$name (median, µs)" "$(awk -v t="$real" 'BEGIN { printf "%.2f", t / 1000 }')" \
    "processor time $(awk -v t="$cpu" 'BEGIN { printf "%.2f", t / 1000 }') µs"
done
