# Shared set-up of the project's scripts: packages, a fresh Wine prefix and a
# virtual display. Sourced, not run.

WINE_LOADER=/usr/lib/wine/wine64
# Everything any script needs, installed at once, so that no two stages of
# the test command ever run apt-get side by side. The end-to-end tests hear
# the beep with xkbevd (Wine sounds it as the X server's bell) and press keys
# on the X server's keyboard with xdotool. The inspector reads and writes PNG
# with stb; the release package is a zip; the format check is clang-format.
BUILD_PACKAGES=(cmake make g++ clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev libstb-dev
  g++-mingw-w64-x86-64-posix wine64 xvfb xauth x11-utils x11-xkb-utils xdotool zip unzip clang-format)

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

# A fresh Wine prefix and a virtual display (the user's own display with
# "own-display" when one is set); both are taken down when the script exits.
start_wine_session() {
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/gemwright-wine.XXXXXX")
  export WINEPREFIX
  if [ "${1:-}" != own-display ] || [ -z "${DISPLAY:-}" ]; then
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${SCREEN_SIZE:-1920x1080}x24" -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  fi
  trap stop_wine_session EXIT
  "$WINE_LOADER" wineboot -i >/dev/null 2>&1
}

stop_wine_session() {
  [ -n "${WINEPREFIX:-}" ] && WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${WINEPREFIX:-}" ] && rm -rf "$WINEPREFIX"
}
