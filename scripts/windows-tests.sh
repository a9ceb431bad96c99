#!/usr/bin/env bash
# Runs the Windows unit tests, the test command's windows-tests lane: every
# test of the Windows build but the end-to-end ones, as .exe files under
# Wine, in a fresh Wine session on a virtual display of their own. Builds the
# whole Windows build first (GEMWRIGHT_WIN_BUILD, default out/windows; out/
# being GEMWRIGHT_OUT), configured as the test command configures it when it
# is new. Arguments go to ctest (`-R ui_tests` runs one test program).
#
# On a fresh Debian machine, as root, it first installs what it needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${GEMWRIGHT_OUT:-$root/out}
build=${GEMWRIGHT_WIN_BUILD:-$out/windows}
jobs=${JOBS:-2}
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
install_build_tools

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
nice -n 5 cmake --build "$build" -j "$jobs"
start_wine_session
# The end-to-end tests have a lane and a script of their own.
require_label "$build" e2e
ctest --test-dir "$build" --no-tests=error --output-on-failure -j "$jobs" -LE e2e "$@"
