#!/usr/bin/env bash
# Runs every end-to-end test, one after the other, in one fresh Wine session
# on a virtual display: the real gemwright.exe against practice-game.exe.
# Each test's files (logs, summaries, pictures) stay in out/e2e/<test>/.
# Exit status 0 when all passed.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/e2e/lib.sh
. scripts/e2e/lib.sh

TESTS=(test-play test-hidden-game test-ctrl-key test-speed-setting test-read-only-settings test-picture
  test-second-copy test-user-mouse test-display-scale test-fresh-pixels)

install_build_tools
build_windows_programs
start_wine_session
export E2E_SESSION=1

failed=()
for test in "${TESTS[@]}"; do
  started=$SECONDS
  if "scripts/e2e/$test.sh"; then
    echo "   ($((SECONDS - started)) s)"
  else
    failed+=("$test")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "== end-to-end: ${#failed[@]} of ${#TESTS[@]} failed: ${failed[*]}" >&2
  exit 1
fi
echo "== end-to-end: all ${#TESTS[@]} passed"
