#!/usr/bin/env bash
# Origin search: gemwright-inspect finding the game in a 3840 x 2160
# screenshot without --origin (origin_search_benchmark of the native build),
# pinned to one core; medians of 10 repetitions.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_native_begin origin-search
median_rows origin_search_benchmark 10 | while IFS=, read -r name real cpu unit; do
  [ "$unit" = ms ] || e2e_fail "origin_search_benchmark reported in $unit, not ms"
  awk -v t="$real" 'BEGIN { exit !(t <= 1000) }' || echo "  $name took more than 1 s" >&2
  report "$name (median, ms)" "$(awk -v t="$real" 'BEGIN { printf "%.1f", t }')" \
    "processor time $(awk -v t="$cpu" 'BEGIN { printf "%.1f", t }') ms"
done
