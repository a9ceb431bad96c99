#!/usr/bin/env bash
# Builds everything and runs every test: the native build, the Windows build
# under Wine on a virtual display, and the end-to-end runs. On a fresh Debian
# machine, as root, it first installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${GEMWRIGHT_OUT:-$root/out}
jobs=${JOBS:-2}

# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
install_build_tools

# The native build runs under AddressSanitizer and UndefinedBehaviorSanitizer:
# every native test is also a memory and undefined-behaviour check.
echo "== native build and tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DGEMWRIGHT_SANITIZE=ON >/dev/null
cmake --build "$out/native" -j "$jobs"
ctest --test-dir "$out/native" --output-on-failure -j "$jobs"

echo "== Windows build and tests under Wine"
cmake -S "$root" -B "$out/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$out/windows" -j "$jobs"
start_wine_session
# The long simulations are portable code already run natively under the
# sanitizers; under Wine they would only repeat themselves, slowly.
ctest --test-dir "$out/windows" --output-on-failure -j "$jobs" -LE simulation

echo "== end-to-end: gemwright.exe plays practice-game.exe under Wine"
E2E_BUILD="$out/windows" "$root/scripts/e2e/run-all.sh"

"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"

echo "== all tests passed"
