# shellcheck shell=bash
# Shared set-up of the project's scripts: packages, a fresh Wine prefix and a
# virtual display. Sourced, not run.

WINE_LOADER=/usr/lib/wine/wine64
# Everything any script needs, installed at once, so that no two stages of
# the test command ever run apt-get side by side. The end-to-end tests hear
# the beep with xkbevd (Wine sounds it as the X server's bell) and press keys
# on the X server's keyboard with xdotool. The inspector reads PNG with zlib
# (native and MinGW) and writes it with stb; the release package is a zip;
# the format check is clang-format; a test watches a save's system calls with
# strace; the inspector's benchmarks measure peak memory with GNU time; the
# shell scripts are checked with shellcheck; the end-to-end tests are pytest
# files.
BUILD_PACKAGES=(cmake make g++ clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev libstb-dev
  g++-mingw-w64-x86-64-posix wine64 xvfb xauth x11-utils x11-xkb-utils xdotool zip unzip clang-format
  zlib1g-dev libz-mingw-w64-dev strace time shellcheck python3-pytest)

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

# A fresh Wine prefix and a virtual display; both are taken down when the
# script exits.
start_wine_session() { open_wine_session virtual-display; }
# The same on the user's own display when one is set.
start_wine_session_on_own_display() { open_wine_session own-display; }

open_wine_session() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/gemwright-wine.XXXXXX")
  export WINEPREFIX
  trap stop_wine_session EXIT
  if [ "$1" != own-display ] || [ -z "${DISPLAY:-}" ]; then start_virtual_display; fi
  # Making a prefix is the machine's set-up, not a test: one that fails is
  # shown and made once more afresh.
  boot_wine_prefix && return 0
  echo "wineboot failed with status $WINE_BOOT_STATUS; once more in a fresh prefix" >&2
  cat "$WINEPREFIX.boot.log" >&2
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" && mkdir "$WINEPREFIX"
  boot_wine_prefix && return 0
  echo "wineboot failed again with status $WINE_BOOT_STATUS" >&2
  cat "$WINEPREFIX.boot.log" >&2
  exit 1
}

# wineboot -i in $WINEPREFIX, its output kept beside the prefix; false with
# its status in WINE_BOOT_STATUS when it fails.
boot_wine_prefix() {
  WINE_BOOT_STATUS=0
  "$WINE_LOADER" wineboot -i >"$WINEPREFIX.boot.log" 2>&1 || WINE_BOOT_STATUS=$?
  [ "$WINE_BOOT_STATUS" = 0 ]
}

# Xvfb on a display number of its own choosing (-displayfd: it takes a free
# one and writes it once it accepts clients, so that two sessions started
# side by side never race for a number); ends the script when the display
# does not come up or does not answer.
start_virtual_display() {
  local number_file=$WINEPREFIX.display
  Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE:-1920x1080}x24" -nolisten tcp 3>"$number_file" \
    >"$WINEPREFIX.xvfb.log" 2>&1 &
  XVFB_PID=$!
  local waited=0
  # The number file appears only once the background shell has started.
  until grep -qs '^[0-9][0-9]*$' "$number_file"; do
    kill -0 "$XVFB_PID" 2>/dev/null || display_failed "Xvfb ended at start"
    [ "$waited" -lt 300 ] || display_failed "Xvfb gave no display number in 30 s"
    sleep 0.1
    waited=$((waited + 1))
  done
  DISPLAY=":$(cat "$number_file")"
  export DISPLAY
  xdpyinfo >/dev/null 2>&1 || display_failed "the display $DISPLAY does not answer (xdpyinfo)"
}

display_failed() {
  echo "no virtual display: $1" >&2
  cat "$WINEPREFIX.xvfb.log" >&2 2>/dev/null || true
  exit 1
}

stop_wine_session() {
  if [ -n "${WINEPREFIX:-}" ]; then WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  if [ -n "${XVFB_PID:-}" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  if [ -n "${WINEPREFIX:-}" ]; then rm -rf "$WINEPREFIX" "$WINEPREFIX".{display,xvfb.log,boot.log}; fi
}
