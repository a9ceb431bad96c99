#!/usr/bin/env bash
# Runs every end-to-end test: the pytest files of tests/e2e/, through CTest in
# the Windows build (label e2e), in one fresh Wine session on a virtual
# display: the real gemwright.exe against practice-game.exe. Each test's
# files (logs, summaries, pictures) stay in <Windows build>/e2e/<test>/.
# Exit status 0 when all passed.
set -euo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/../lib.sh"
install_build_tools
build=$(harness_python -m gemwright_harness.builds windows)
# Two at a time: the tests on the shared desktop wait for each other (a
# resource lock), and one with a desktop of its own runs beside them.
ctest --test-dir "$build" -L e2e --no-tests=error --output-on-failure -j 2
