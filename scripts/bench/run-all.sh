#!/usr/bin/env bash
# Runs the whole benchmark suite (BENCHMARKS.md says what each measures):
# the native benchmarks, then the Windows ones under Wine, each in a Wine
# session of its own on a virtual display. Every figure is printed and kept
# in out/bench/results.txt (tab-separated: benchmark, figure, value, note).
#
#   scripts/bench/run-all.sh            the full suite, about half an hour
#   scripts/bench/run-all.sh --quick    a few seconds a benchmark, only to
#                                       check that every one still runs; all
#                                       in one Wine session on one 3840 x 2160
#                                       display, as a fresh prefix costs more
#                                       than the quick measurement itself
#   scripts/bench/run-all.sh [--quick] NAME...   only those benchmarks
#   scripts/bench/run-all.sh [--quick] --native  (or --windows) only the
#                                       native ones (or those under Wine)
#
# Builds in GEMWRIGHT_OUT (default out/), as the test command does; only the
# builds the chosen benchmarks need.
set -euo pipefail
cd "$(dirname "$0")/../.."
NATIVE_BENCHMARKS=(decision memory-growth origin-search)
WINDOWS_BENCHMARKS=(screen-copy cpu-play moves idle memory)

options=()
BENCHMARKS=()
for arg in "$@"; do
  case $arg in
    --native) BENCHMARKS+=("${NATIVE_BENCHMARKS[@]}") ;;
    --windows) BENCHMARKS+=("${WINDOWS_BENCHMARKS[@]}") ;;
    --*) options+=("$arg") ;;
    *)
      { [ -f "scripts/bench/$arg.sh" ] && [ "$arg" != run-all ] && [ "$arg" != lib ]; } ||
        { echo "no benchmark \"$arg\"" >&2; exit 2; }
      BENCHMARKS+=("$arg")
      ;;
  esac
done
[ ${#BENCHMARKS[@]} -gt 0 ] || BENCHMARKS=("${NATIVE_BENCHMARKS[@]}" "${WINDOWS_BENCHMARKS[@]}")
set -- "${options[@]}"
# Whether the chosen benchmarks include one of these.
chosen_any() {
  local b c
  for b in "$@"; do for c in "${BENCHMARKS[@]}"; do [ "$b" = "$c" ] && return 0; done; done
  return 1
}

# shellcheck source=scripts/bench/lib.sh
. scripts/bench/lib.sh
rm -f "$BENCH_RESULTS"
install_build_tools
if chosen_any "${NATIVE_BENCHMARKS[@]}"; then build_native_benchmarks; fi
if chosen_any "${WINDOWS_BENCHMARKS[@]}"; then
  build_benchmark_programs
  if [ -n "$BENCH_QUICK" ]; then
    export SCREEN_SIZE=3840x2160
    start_wine_session
    export E2E_SESSION=1
  fi
fi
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
