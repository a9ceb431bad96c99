#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them side by side for a bounded time,
# each from a copy of its seed corpus in fuzz/corpus. Fails when any target
# finds a crash, hang, leak or broken property; the input that caused it is
# kept in the run folder.
#
# usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
#        targets: settings_file inspect play_turn (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${GEMWRIGHT_OUT:-$root/out}
jobs=${JOBS:-2}
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings_file inspect play_turn)

# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
install_build_tools
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh needs clang and libclang-rt-14-dev" >&2
  exit 1
fi

executable() { echo "fuzz-${1//_/-}"; }

echo "== fuzz targets (clang, libFuzzer)"
CC=clang CXX=clang++ cmake -S "$root" -B "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGEMWRIGHT_FUZZ=ON \
  -DCMAKE_UNITY_BUILD=ON >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=("$(executable "$t")"); done
cmake --build "$out/fuzz" -j "$jobs" --target "${build_targets[@]}"

runs="$out/fuzz-runs"
pids=()
for t in "${targets[@]}"; do
  run="$runs/$t"
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/crashes"
  cp "$root/fuzz/corpus/$t/"* "$run/corpus/"
  "$out/fuzz/fuzz/$(executable "$t")" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$run/crashes/" "$run/corpus" >"$run/log" 2>&1 &
  pids+=($!)
done
echo "== fuzzing ${targets[*]} side by side for ${seconds} s"

failed=()
for i in "${!targets[@]}"; do
  t=${targets[i]}
  if wait "${pids[i]}"; then
    echo "-- $t: $(grep DONE "$runs/$t/log" | tail -1)"
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$runs/$t/log" || true
  else
    tail -n 40 "$runs/$t/log"
    echo "fuzz target $t failed; the input is in $runs/$t/crashes" >&2
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || exit 1
echo "== fuzzing found nothing"
