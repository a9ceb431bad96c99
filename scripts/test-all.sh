#!/usr/bin/env bash
# Builds everything and runs every test: the native tests under the
# sanitizers, the simulations in an optimised build, a bounded fuzzing run,
# the Windows build's tests under Wine on a virtual display, the end-to-end
# tests (the real programs under Wine), the release check and a quick run of
# every benchmark. On a fresh Debian machine, as root, it first installs what
# it needs.
#
# The stages under Wine mostly wait (for windows, clicks and timers), and the
# native stages mostly compute, so once the Windows build is there they all
# run side by side in lanes, each logged into $out/<lane>.log and printed when
# it ends: the end-to-end tests (they start as soon as their programs are
# built), the Windows unit tests, the release check and the Windows
# benchmarks, each in a Wine session of its own; the sanitized native build
# and its tests; the optimised native build (the simulations in full, the
# native benchmarks) and then fuzzing. The builds and native stages run at a
# lower priority, so that they seldom hold up a program under test. Each
# stage reports its wall time and the processor time of what it ran.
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
mkdir -p "$out"

# The processor seconds this shell's finished commands have used, in
# stage_cpu_now (`times` run here: in a command substitution it would count
# the substitution's own children).
read_cpu() {
  local file=$out/.times.$BASHPID
  times >"$file"
  stage_cpu_now=$(awk 'END { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }' "$file")
  rm -f "$file"
}
stage_started=$SECONDS
stage_cpu=0
stage() {
  read_cpu
  [ -z "${stage_name:-}" ] ||
    echo "   (\"$stage_name\" took $((SECONDS - stage_started)) s, $((stage_cpu_now - stage_cpu)) processor-s; at $SECONDS s)"
  stage_started=$SECONDS
  stage_cpu=$stage_cpu_now
  stage_name=$1
  echo "== $1"
}
# A failing command names itself and its stage, in any lane.
set -E
trap 'echo "== the stage \"${stage_name:-set-up}\" failed: \"$BASH_COMMAND\" gave status $? (line $LINENO)" >&2' ERR
# Not the lowest priority: beside other work on the machine (a second build,
# say) that would leave the builds next to no processor time at all.
niced() { nice -n 5 "$@"; }

# lane NAME FUNCTION: the function's stages in the background, logged into
# $out/NAME.log, in a process group of their own (job control on for the
# moment), so that a failure elsewhere stops them and all they started.
lane_names=()
lane_pids=()
lane() {
  set -m
  (
    set +m
    stage_name=
    stage_started=$SECONDS
    read_cpu
    stage_cpu=$stage_cpu_now
    "$2"
    stage "lane $1 passed"
  ) >"$out/$1.log" 2>&1 &
  lane_pids+=($!)
  lane_names+=("$1")
  set +m
  echo "== lane $1 started in the background (log: $out/$1.log)"
}
stop_lanes() { for pid in "${lane_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done; }
trap stop_lanes EXIT

stage "format of the C++ sources"
"$root/scripts/check-format.sh"

stage "the C++ folders include only the folders they build on (docs/dependencies.md)"
"$root/scripts/check-includes.sh"

stage "shellcheck on the shell scripts"
mapfile -t shell_scripts < <(find scripts tests -name '*.sh' | sort)
shellcheck -x .ci/run scripts/wine-run "${shell_scripts[@]}"

# Every Python file, as .flake8 and pyproject.toml say (docs/development.md
# tells why these two).
stage "flake8 and mypy on the Python"
flake8
mypy --cache-dir "$out/mypy-cache"

stage "the end-to-end tests' positive controls still apply to the sources"
for patch in tests/e2e/controls/*.patch; do git apply --check "$patch"; done

# Every build here compiles each target's sources as one unit (CMake's unity
# build): the project's headers are parsed once a target, not once a file,
# which halves the builds. A build made without the option (a developer's
# own) compiles file by file, so a missing include shows there.
stage "Windows build: the programs the end-to-end tests run"
cmake -S "$root" -B "$out/windows" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
harness_python -m gemwright_harness.builds windows >/dev/null

end_to_end() {
  stage "end-to-end tests"
  "$root/scripts/e2e/run-all.sh"
}
lane end-to-end end_to_end

stage "Windows build: everything else"
niced cmake --build "$out/windows" -j "$jobs"

windows_tests() {
  stage "Windows unit tests under Wine"
  "$root/scripts/windows-tests.sh"
}
lane windows-tests windows_tests

release_check() {
  stage "release package: built twice from two folders, compared, its programs started"
  niced "$root/scripts/release-check.sh"
}
lane release-check release_check

windows_benchmarks() {
  stage "benchmarks of the Windows programs, quick run"
  "$root/scripts/bench/run-all.sh" --quick --windows
}
lane windows-benchmarks windows_benchmarks

# The native builds compute; they run in two lanes beside the Wine ones.
optimised_and_fuzzing() {
  stage "the simulations, in full, and the native benchmarks, quick run, in an optimised native build"
  cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON >/dev/null
  niced cmake --build "$out/native" -j "$jobs" --target simulations
  niced ctest --test-dir "$out/native" --no-tests=error --output-on-failure -j "$jobs" -L simulation
  GEMWRIGHT_NATIVE_BUILD=$out/native E2E_WORK=$out/bench-native \
    niced "$root/scripts/bench/run-all.sh" --quick --native
  stage "fuzzing"
  niced "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-60}"
}
lane optimised-and-fuzzing optimised_and_fuzzing

sanitized() {
  stage "native build and tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  # By clang: with both sanitizers it compiles in two thirds of g++'s time, and
  # it is a second compiler's warnings on every file.
  CC=clang CXX=clang++ cmake -S "$root" -B "$out/sanitize" -DCMAKE_BUILD_TYPE=Release -DGEMWRIGHT_SANITIZE=ON \
    -DCMAKE_UNITY_BUILD=ON >/dev/null
  niced cmake --build "$out/sanitize" -j "$jobs"
  # The long simulations run in full in the optimised build (its lane).
  require_label "$out/sanitize" long
  niced ctest --test-dir "$out/sanitize" --no-tests=error --output-on-failure -j "$jobs" -LE long
}
lane sanitized sanitized

stage "waiting for the lanes in the background"
failed=()
for i in "${!lane_pids[@]}"; do
  status=0
  wait "${lane_pids[i]}" || status=$?
  cat "$out/${lane_names[i]}.log"
  [ "$status" = 0 ] || failed+=("${lane_names[i]}")
done
trap - EXIT
if [ ${#failed[@]} -gt 0 ]; then
  echo "== failed in the background: ${failed[*]} (above)" >&2
  exit 1
fi
stage "all tests passed"
