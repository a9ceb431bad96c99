#!/usr/bin/env bash
# Builds everything and runs every test: the native build, the native tests
# again under the sanitizers, a bounded fuzzing run, the Windows build's tests
# under Wine on a virtual display, the end-to-end tests (the real programs
# under Wine) and a quick run of every benchmark. On a fresh Debian machine,
# as root, it first installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${GEMWRIGHT_OUT:-$root/out}
jobs=${JOBS:-2}
export GEMWRIGHT_OUT=$out JOBS=$jobs

# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
install_build_tools

stage_started=$SECONDS
stage() {
  [ "$stage_started" = "$SECONDS" ] || echo "   (stage took $((SECONDS - stage_started)) s)"
  stage_started=$SECONDS
  echo "== $1"
}

stage "native build and tests"
cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/native" -j "$jobs"
# The long simulations run once, in the next stage, where the sanitizers
# watch them as well.
ctest --test-dir "$out/native" --output-on-failure -j "$jobs" -LE simulation

stage "native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$out/sanitize" -DCMAKE_BUILD_TYPE=Release -DGEMWRIGHT_SANITIZE=ON >/dev/null
cmake --build "$out/sanitize" -j "$jobs"
ctest --test-dir "$out/sanitize" --output-on-failure -j "$jobs"

stage "fuzzing"
"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"

stage "Windows build and tests under Wine"
cmake -S "$root" -B "$out/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$out/windows" -j "$jobs"
(
  start_wine_session
  # The long simulations are portable code already run natively; under Wine
  # they would only repeat themselves, slowly.
  ctest --test-dir "$out/windows" --output-on-failure -j "$jobs" -LE simulation
)

stage "end-to-end tests"
"$root/scripts/e2e/run-all.sh"

stage "benchmarks, quick run"
"$root/scripts/bench/run-all.sh" --quick

stage "all tests passed"
