#!/usr/bin/env bash
# Runs the benchmarks (benchmarks/gemwright_bench/; BENCHMARKS.md says what
# each measures): the native ones, then the Windows ones under Wine, each in
# a Wine session of its own on a virtual display. Every figure is printed and
# kept in out/bench/results.txt (tab-separated: benchmark, figure, value,
# note).
#
#   scripts/bench/run-all.sh            the default set, about half an hour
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
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/../lib.sh"
install_build_tools
harness_python -m gemwright_bench "$@"
