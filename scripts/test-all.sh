#!/usr/bin/env bash
# Builds everything and runs every test: the native tests under the
# sanitizers, a bounded fuzzing run, the Windows build's tests under Wine on a
# virtual display, the end-to-end tests (the real programs under Wine) and a
# quick run of every benchmark. On a fresh Debian machine, as root, it first
# installs what it needs.
#
# The stages under Wine mostly wait (for windows, clicks and timers), and the
# native stages mostly compute, so once the Windows build is there the two
# kinds run side by side: the Wine stages in the background, into
# $out/wine-stages.log, which is printed when they end; the native stages at
# the lowest priority, so that they never hold up a program under test.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${GEMWRIGHT_OUT:-$root/out}
jobs=${JOBS:-2}
export GEMWRIGHT_OUT=$out JOBS=$jobs
# Here a desktop test without a display fails rather than skips.
export GEMWRIGHT_REQUIRE_DISPLAY=1

# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
install_build_tools

stage_started=$SECONDS
stage() {
  [ "$stage_started" = "$SECONDS" ] || echo "   (stage took $((SECONDS - stage_started)) s)"
  stage_started=$SECONDS
  stage_name=$1
  echo "== $1"
}
# A failing command names itself and its stage, in either lane.
set -E
trap 'echo "== the stage \"${stage_name:-set-up}\" failed: \"$BASH_COMMAND\" gave status $? (line $LINENO)" >&2' ERR
niced() { nice -n 19 "$@"; }
# A label left out of a ctest run must still name tests there, or the run
# would not be the one it says it is.
require_label() {
  [ "$(ctest --test-dir "$1" -N -L "$2" | grep -c '^ *Test *#')" -gt 0 ] || { echo "no test labelled $2 in $1" >&2; exit 1; }
}

stage "format of the C++ sources"
"$root/scripts/check-format.sh"

stage "shellcheck on the shell scripts"
mapfile -t shell_scripts < <(find scripts tests -name '*.sh' | sort)
shellcheck -x .ci/run scripts/wine-run "${shell_scripts[@]}"

stage "Windows build"
cmake -S "$root" -B "$out/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$out/windows" -j "$jobs"

wine_stages() {
  set +m  # its commands stay in its process group
  stage_started=$SECONDS
  stage "Windows unit tests under Wine"
  (
    start_wine_session
    # The simulations are portable code, run natively; under Wine they would
    # only repeat themselves, slowly. The end-to-end tests are the next stage,
    # in a Wine session of their own.
    require_label "$out/windows" simulation
    require_label "$out/windows" e2e
    ctest --test-dir "$out/windows" --no-tests=error --output-on-failure -j "$jobs" -LE 'simulation|e2e'
  )
  stage "end-to-end tests"
  "$root/scripts/e2e/run-all.sh"
  stage "benchmarks of the Windows programs, quick run"
  "$root/scripts/bench/run-all.sh" --quick --windows
  stage "release package: built twice from two folders, compared, its programs started"
  "$root/scripts/release-check.sh"
  stage "Wine stages passed"
}
wine_log=$out/wine-stages.log
echo "== the stages under Wine start in the background (log: $wine_log)"
# A process group of their own (job control on for the moment), so that a
# failure here stops them and everything they started.
set -m
(wine_stages) >"$wine_log" 2>&1 &
wine_pid=$!
set +m
trap 'kill -- "-$wine_pid" 2>/dev/null || true' EXIT

stage "native build and tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$out/sanitize" -DCMAKE_BUILD_TYPE=Release -DGEMWRIGHT_SANITIZE=ON >/dev/null
niced cmake --build "$out/sanitize" -j "$jobs"
# The long simulations run in full in the optimised build below.
require_label "$out/sanitize" long
niced ctest --test-dir "$out/sanitize" --no-tests=error --output-on-failure -j "$jobs" -LE long

stage "the simulations, in full, in an optimised native build"
cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release >/dev/null
niced cmake --build "$out/native" -j "$jobs" --target simulations
niced ctest --test-dir "$out/native" --no-tests=error --output-on-failure -j "$jobs" -L simulation

stage "fuzzing"
niced "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"

stage "native benchmarks, quick run"
# Only to show that they still run, so the sanitized build serves.
GEMWRIGHT_NATIVE_BUILD=$out/sanitize E2E_WORK=$out/bench-native \
  niced "$root/scripts/bench/run-all.sh" --quick --native

stage "waiting for the stages under Wine"
wine_status=0
wait "$wine_pid" || wine_status=$?
trap - EXIT
cat "$wine_log"
if [ "$wine_status" != 0 ]; then
  echo "== a stage under Wine failed (above)" >&2
  exit "$wine_status"
fi
stage "all tests passed"
