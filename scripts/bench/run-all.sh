#!/usr/bin/env bash
# Runs the whole benchmark suite (BENCHMARKS.md says what each measures):
# the native benchmarks, then the Windows ones under Wine, each in a Wine
# session of its own on a virtual display. Every figure is printed and kept
# in out/bench/results.txt (tab-separated: benchmark, figure, value, note).
#
#   scripts/bench/run-all.sh            the full suite, about half an hour
#   scripts/bench/run-all.sh --quick    a few seconds a benchmark, only to
#                                       check that every one still runs
#
# Builds in GEMWRIGHT_OUT (default out/), as the test command does.
set -euo pipefail
cd "$(dirname "$0")/../.."
BENCHMARKS=(decision memory-growth screen-copy cpu-play moves idle memory)

# shellcheck source=scripts/bench/lib.sh
. scripts/bench/lib.sh
rm -f "$BENCH_RESULTS"
install_build_tools
build_benchmark_programs
build_native_benchmarks
export BENCH_BUILT=1

failed=()
for benchmark in "${BENCHMARKS[@]}"; do
  started=$SECONDS
  if "scripts/bench/$benchmark.sh" "$@"; then
    echo "   ($((SECONDS - started)) s)"
  else
    failed+=("$benchmark")
  fi
done

if [ -n "$BENCH_QUICK" ]; then echo "== quick run: the figures only show that the benchmarks run"; fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "== benchmarks: ${#failed[@]} of ${#BENCHMARKS[@]} failed: ${failed[*]}" >&2
  exit 1
fi
echo "== benchmarks: all ${#BENCHMARKS[@]} ran; figures in $BENCH_RESULTS"
