#!/usr/bin/env bash
# Memory growth: memory_growth plays two simulated hours on the in-memory
# desktop with every heap allocation of the program counted; the second hour
# may leave no more allocations outstanding than the first.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
bench_native_begin memory-growth
minutes=$(bench_seconds 60 1)
status=0
"$NATIVE_BUILD/benchmarks/memory_growth" "$minutes" >"$E2E_WORK/memory-growth.txt" || status=$?
cat "$E2E_WORK/memory-growth.txt"
value() { sed -n "s/^$1 .* $2=\([0-9]*\).*/\1/p" "$E2E_WORK/memory-growth.txt"; }
for span in warm-up second; do
  report "$span span: allocations outstanding at its end" "$(value "$span" outstanding)" \
    "$(value "$span" outstanding_bytes) bytes; at most $(value "$span" most_outstanding) ($(value "$span" most_bytes) bytes); $(value "$span" made) allocations made; $(value "$span" moves) moves"
done
[ "$status" = 0 ] || e2e_fail "allocations outstanding grew in the second span"
