# shellcheck shell=bash
# Shared set-up of the project's scripts: packages, the project's Python
# (the harness, tools/harness/, and the commands on it), and a fresh Wine prefix on
# a virtual display. Sourced, not run.

# Everything any script needs, installed at once, so that no two stages of
# the test command ever run apt-get side by side. The end-to-end tests hear
# the beep with xkbevd (Wine sounds it as the X server's bell) and press keys
# on the X server's keyboard with xdotool. The inspector reads PNG with zlib
# (native and MinGW) and writes it with stb; the release package is a zip;
# the format check is clang-format; a test watches a save's system calls with
# strace; the inspector's benchmarks measure peak memory with GNU time; the
# shell scripts are checked with shellcheck, the Python with flake8 and mypy;
# the end-to-end tests are pytest files; the builds are made by ninja, the
# two-monitor desktop is Xephyr's.
BUILD_PACKAGES=(cmake ninja-build make g++ clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev libstb-dev
  g++-mingw-w64-x86-64-posix wine64 xvfb xauth x11-utils x11-xkb-utils xdotool zip unzip clang-format
  zlib1g-dev libz-mingw-w64-dev strace time shellcheck flake8 mypy python3-pytest xserver-xephyr)

install_build_tools() {
  local missing=()
  for p in "${BUILD_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "== installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# New build folders are ninja's: it keeps both cores busy with less work of
# its own than make. A folder made before keeps the generator it has.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

GW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# python3 with the project's packages: the harness that runs the Windows
# programs under Wine (gemwright_harness), the play command (gemwright_play)
# and the benchmarks (gemwright_bench).
harness_python() {
  PYTHONPATH="$GW_ROOT/tools/harness:$GW_ROOT/tools/play:$GW_ROOT/benchmarks" PYTHONDONTWRITEBYTECODE=1 python3 "$@"
}

# A fresh Wine prefix on a virtual display (gemwright_harness.wine), WINEPREFIX
# and DISPLAY set for the rest of the script; taken down when it exits, also
# when it is stopped (its Xvfb and wineserver are not in its process group).
start_wine_session() {
  WINE_SESSION_STATE=$(mktemp -u "${TMPDIR:-/tmp}/gemwright-session.XXXXXX")
  trap stop_wine_session EXIT
  trap 'exit 1' TERM INT
  harness_python -m gemwright_harness.wine start "$WINE_SESSION_STATE"
  eval "$(harness_python -m gemwright_harness.wine exports "$WINE_SESSION_STATE")"
}

stop_wine_session() { harness_python -m gemwright_harness.wine stop "$WINE_SESSION_STATE"; }

# require_label BUILD LABEL: a label left out of a ctest run must still name
# tests there, or the run would not be the one it says it is.
require_label() {
  [ "$(ctest --test-dir "$1" -N -L "$2" | grep -c '^ *Test *#')" -gt 0 ] || {
    echo "no test labelled $2 in $1" >&2
    exit 1
  }
}
