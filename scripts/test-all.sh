#!/usr/bin/env bash
# Builds everything and runs every test: the native build, the unit tests
# again under the sanitizers, and the Windows build's tests under Wine on a
# virtual display. On a fresh Debian machine, as root, it first installs what
# it needs. The end-to-end runs (scripts/e2e/run-all.sh) and the fuzzers
# (scripts/fuzz.sh) are separate commands for now.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${GEMWRIGHT_OUT:-$root/out}
jobs=${JOBS:-2}

# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
install_build_tools

echo "== native build and tests"
cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/native" -j "$jobs"
ctest --test-dir "$out/native" --output-on-failure -j "$jobs"

# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
# The long simulations are left to the plain build: under the sanitizers they
# take many minutes.
echo "== native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$out/sanitize" -DCMAKE_BUILD_TYPE=Release -DGEMWRIGHT_SANITIZE=ON >/dev/null
cmake --build "$out/sanitize" -j "$jobs"
ctest --test-dir "$out/sanitize" --output-on-failure -j "$jobs" -LE simulation

echo "== Windows build and tests under Wine"
cmake -S "$root" -B "$out/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$out/windows" -j "$jobs"
start_wine_session
# The long simulations are portable code already run natively; under Wine
# they would only repeat themselves, slowly.
ctest --test-dir "$out/windows" --output-on-failure -j "$jobs" -LE simulation

echo "== all tests passed"
