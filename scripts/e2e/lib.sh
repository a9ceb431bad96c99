# shellcheck shell=bash disable=SC2034  # its names are for the scripts that source it
# The real gemwright.exe and practice-game.exe under Wine, driven and watched
# through desktop-probe.exe as a user would drive and watch them, for
# scripts/play.sh and the benchmarks of scripts/bench/. Sourced, not run.
# (The end-to-end tests are in Python: tests/e2e/.)
#
# Every wait is for a condition (a window, a label text, a file, a counter of
# the practice game) with a generous time limit; showing or hiding a window
# can take seconds under Wine without a window manager.

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/lib.sh
. "$E2E_ROOT/scripts/lib.sh"

# The game's first window title and Gemwright's caption, as the program's
# headers define them.
GAME_TITLE=$(sed -n '/kGameWindowTitles = {/{n;s/^ *"\(.*\)",$/\1/p;}' "$E2E_ROOT/driver/game_identity.h")
MAIN_TITLE=$(sed -n 's/.*kMainCaption\[\] = "\(.*\)";$/\1/p' "$E2E_ROOT/platform/main_window_design.h")
if [ -z "$GAME_TITLE" ] || [ -z "$MAIN_TITLE" ]; then
  echo "scripts/e2e/lib.sh: cannot read the game's identity or the main caption from the headers" >&2
  exit 1
fi
# Byte offsets of the settings in "Marrowvane.sav".
SPEED_OFFSET=33
FREQUENCY_OFFSET=323
DURATION_OFFSET=327
# The status texts of a move: "4-match: 3,7" or "Color bomb for 12!".
MOVE_TEXT='^([345]-match: [1-9],[1-9]|Color bomb for [0-9]+!)$'
# The status texts of the dialogue buttons Gemwright clicks.
BUTTON_TEXT='^(Continue Game|Okay!|< back <|Continue|Okay|No|Restart)$'

E2E_PIDS=()
E2E_CLEANUP=()  # commands run once the test's processes have ended

e2e_fail() {
  echo "FAIL [${E2E_TEST:-e2e}]: $*" >&2
  E2E_FAILURE_SAID=1
  exit 1
}

# The first command that failed where the script would stop for it, with
# where it stood, for a test that ends without a word of its own.
note_failed_command() {
  if [ -z "${E2E_FAILED_COMMAND:-}" ]; then
    E2E_FAILED_COMMAND="\"$1\" (status $2) at ${3:-?}, in ${4:-the script}"
  fi
}

e2e_note() { echo "  [${E2E_TEST:-e2e}] $*"; }

# The Windows programs, built (or brought up to date) in GEMWRIGHT_WIN_BUILD,
# by default the test command's Windows build folder.
build_windows_programs() {
  windows_program_paths
  local log=$E2E_BUILD.e2e-build.log
  mkdir -p "$E2E_BUILD"
  if [ ! -f "$E2E_BUILD/CMakeCache.txt" ]; then
    echo "== configuring the Windows build in $E2E_BUILD"
    cmake -S "$E2E_ROOT" -B "$E2E_BUILD" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$E2E_ROOT/cmake/mingw-w64-x86_64.cmake" >"$log" 2>&1 ||
      { cat "$log" >&2; e2e_fail "the Windows build could not be configured"; }
  fi
  echo "== building the Windows programs in $E2E_BUILD"
  cmake --build "$E2E_BUILD" -j "${JOBS:-2}" --target gemwright practice-game gemwright-inspect desktop-probe e2e-facts \
    >"$log" 2>&1 || { tail -40 "$log" >&2; e2e_fail "the Windows programs did not build"; }
  export E2E_BUILD
}

windows_program_paths() {
  E2E_BUILD=${E2E_BUILD:-${GEMWRIGHT_WIN_BUILD:-${GEMWRIGHT_OUT:-$E2E_ROOT/out}/windows}}
  E2E_GEMWRIGHT=$E2E_BUILD/gemwright.exe
  E2E_PRACTICE_GAME=$E2E_BUILD/practice_game/win32/practice-game.exe
  E2E_INSPECT=$E2E_BUILD/tools/inspect/gemwright-inspect.exe
  E2E_PROBE=$E2E_BUILD/tests/platform_win32/desktop_probe/desktop-probe.exe
}

# Starts a test: its folder under out/e2e/, and a Wine session of its own
# unless the runner has one going (E2E_SESSION).
e2e_begin() {
  E2E_TEST=$1
  E2E_DIR=${E2E_WORK:-${GEMWRIGHT_OUT:-$E2E_ROOT/out}/e2e}/$1
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR"
  if [ -z "${E2E_SESSION:-}" ]; then
    install_build_tools
    build_windows_programs
    start_wine_session
    E2E_OWN_SESSION=1
  else
    windows_program_paths
  fi
  trap e2e_end EXIT
  set -E
  trap 'note_failed_command "$BASH_COMMAND" "$?" "${BASH_SOURCE[0]##*/}:$LINENO" "${FUNCNAME[0]:-}"' ERR
  echo "== $E2E_TEST"
}

# Closes what the test opened, whatever happened: windows as a user closes
# them, then any process of ours that is still there.
e2e_end() {
  local status=$?
  trap - ERR
  if [ "$status" != 0 ] && [ -z "${E2E_FAILURE_SAID:-}" ]; then
    echo "FAIL [${E2E_TEST:-e2e}]: stopped by the command ${E2E_FAILED_COMMAND:-that ended it (not recorded)}" >&2
  fi
  probe close "$GAME_TITLE" >/dev/null 2>&1 || true
  probe close "$MAIN_TITLE" >/dev/null 2>&1 || true
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    end_process "$pid"
  done
  local command
  for command in "${E2E_CLEANUP[@]}"; do
    $command || true
  done
  if [ -n "${E2E_OWN_SESSION:-}" ]; then stop_wine_session; fi
  if [ "$status" = 0 ]; then echo "PASS [$E2E_TEST]"; fi
  exit "$status"
}

# Gives a process of ours ten seconds to end by itself, then ends it.
end_process() {
  local pid=$1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
}

probe() { "$WINE_LOADER" "$E2E_PROBE" "$@"; }

# A Unix path as Wine's Z: drive shows it.
winpath() {
  local full
  full=$(readlink -f "$1")
  echo "Z:${full//\//\\}"
}

# wait_until SECONDS WHAT COMMAND...: polls the command until it succeeds.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "waited ${seconds}s for $what"
    sleep 0.2
  done
}

# --- the practice game ------------------------------------------------------

# start_game SEED SCHEDULE [OPTION...]: the practice game, its summary file
# in the test's folder.
start_game() {
  GAME_SUMMARY=$E2E_DIR/game-summary.json
  local args=(--seed "$1" --schedule "$2" --summary "$(winpath "$GAME_SUMMARY")" "${@:3}")
  probe wait-gone "$GAME_TITLE" 30000 >/dev/null || e2e_fail "a practice game from before is still open"
  "$WINE_LOADER" "$E2E_PRACTICE_GAME" "${args[@]}" >>"$E2E_DIR/practice-game.log" 2>&1 &
  GAME_PID=$!
  E2E_PIDS+=("$GAME_PID")
  probe wait-window "$GAME_TITLE" 30000 >/dev/null || e2e_fail "the practice game's window did not appear"
}

# Closes the practice game as a user does; its summary is written on exit
# (the one written before is removed first, so that it cannot stand in).
close_game() {
  rm -f "$GAME_SUMMARY"
  probe close "$GAME_TITLE" >/dev/null || e2e_fail "no practice game to close"
  probe wait-gone "$GAME_TITLE" 30000 >/dev/null || e2e_fail "the practice game did not close"
  end_process "$GAME_PID"
  summary_complete || e2e_fail "the practice game wrote no summary on exit"
}

summary_complete() { grep -q '^{.*}$' "$GAME_SUMMARY" 2>/dev/null; }

# Whether the game's process still runs, and the last it wrote, for a message.
game_process_state() {
  if kill -0 "$GAME_PID" 2>/dev/null; then echo -n "its process runs"; else echo -n "its process has ended"; fi
  echo -n "; its last output: $(tail -n 3 "$E2E_DIR/practice-game.log" 2>/dev/null | tr '\n' '|')"
}

# Asks the running game for its summary (as its "Write summary" button does)
# and prints it.
game_summary() {
  rm -f "$GAME_SUMMARY"
  probe post-app "$GAME_TITLE" 1 >/dev/null || e2e_fail "the practice game is not there to ask for its summary ($(game_process_state))"
  wait_until 30 "the practice game's summary" summary_complete
  cat "$GAME_SUMMARY"
}

# field NAME SUMMARY: one value of a summary.
field() {
  local value
  value=$(sed -n "s/.*\"$1\":\"\{0,1\}\([^,}\"]*\).*/\1/p" <<<"$2")
  [ -n "$value" ] || e2e_fail "no \"$1\" in the summary: $2"
  echo "$value"
}

# --- Gemwright ----------------------------------------------------------------

# make_settings FILE SPEED FREQUENCY DURATION: a settings file of 1024 random
# bytes holding those three settings.
make_settings() {
  head -c 1024 /dev/urandom >"$1"
  set_byte "$1" "$SPEED_OFFSET" "$2"
  set_byte "$1" "$FREQUENCY_OFFSET" "$3"
  set_byte "$1" "$DURATION_OFFSET" "$4"
}

set_byte() {
  # shellcheck disable=SC2059
  printf "\\$(printf %03o "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# start_gemwright [SETTINGS_FILE]: gemwright.exe copied into a fresh folder,
# with that settings file beside it, and started; returns once it is ready.
start_gemwright() {
  gemwright_folder "${1:-}"
  launch_gemwright
}

# gemwright_folder [SETTINGS_FILE]: the fresh folder GW_FOLDER of start_gemwright.
gemwright_folder() {
  GW_FOLDER=$E2E_DIR/gemwright
  rm -rf "$GW_FOLDER"
  mkdir -p "$GW_FOLDER"
  cp "$E2E_GEMWRIGHT" "$GW_FOLDER/"
  if [ -n "${1:-}" ]; then cp "$1" "$GW_FOLDER/Marrowvane.sav"; fi
}

# Starts the gemwright.exe of GW_FOLDER; returns once it is ready.
launch_gemwright() {
  run_gemwright
  gemwright_ready
}

# Starts the gemwright.exe of GW_FOLDER and waits for its window.
run_gemwright() {
  probe wait-gone "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "a Gemwright from before is still open"
  (cd "$GW_FOLDER" && exec "$WINE_LOADER" ./gemwright.exe) >>"$E2E_DIR/gemwright.log" 2>&1 &
  GW_PID=$!
  E2E_PIDS+=("$GW_PID")
  probe wait-window "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "Gemwright's window did not appear"
}

gemwright_ready() {
  probe wait-label "$MAIN_TITLE" lblInfo "Click Start to begin" 30000 >/dev/null ||
    e2e_fail "Gemwright did not become ready"
}

# Closes Gemwright as a user does and waits until it has ended.
close_gemwright() {
  probe close "$MAIN_TITLE" >/dev/null || e2e_fail "no Gemwright to close"
  probe wait-gone "$MAIN_TITLE" 30000 >/dev/null || e2e_fail "Gemwright did not close"
  end_process "$GW_PID"
}

gemwright_running() { kill -0 "$GW_PID" 2>/dev/null; }

label_text() { probe label-texts "$MAIN_TITLE" | sed -n "s/^$1\t//p"; }

# expect_label LABEL TEXT [SECONDS]
expect_label() {
  probe wait-label "$MAIN_TITLE" "$1" "$2" "$((${3:-30} * 1000))" >/dev/null ||
    e2e_fail "$1 never showed \"$2\" (it shows \"$(label_text "$1")\")"
}

# Follows every text Gemwright writes into lblInfo: lines "TICK<TAB>TEXT" in
# $STATUS_LOG, the tick in milliseconds.
watch_status() {
  STATUS_LOG=$E2E_DIR/status.log
  probe watch-label "$MAIN_TITLE" lblInfo >"$STATUS_LOG" 2>>"$E2E_DIR/status-watch.log" &
  E2E_PIDS+=("$!")
  wait_until 30 "the status watcher" test -s "$STATUS_LOG"
}

status_lines() { wc -l <"$STATUS_LOG"; }

# expect_status_after LINE REGEX [SECONDS] [WHAT]: waits until a status text
# like REGEX was written after that many lines of the status log.
status_seen_after() { tail -n +"$(($1 + 1))" "$STATUS_LOG" | cut -f2- | grep -Eq "$2"; }
expect_status_after() {
  wait_until "${3:-30}" "${4:-a status text like /$2/}" status_seen_after "$1" "$2"
}

# The menu items, "STATE<TAB>CAPTION..." a line.
menu_items() { probe menu-items "$MAIN_TITLE"; }

# The caption of the start/stop item: "&Start", or the play time.
start_caption() {
  menu_items | awk -F'\t' 'NF == 2 && $2 != "&Options" && $2 != "&Save" { print $2 }'
}

start_caption_is() { [ "$(start_caption)" = "$1" ]; }
start_caption_is_not() { [ "$(start_caption)" != "$1" ]; }

# choose CAPTION...: the menu item at that caption path, as a user picks it.
choose() {
  probe click-menu "$MAIN_TITLE" "$@" >/dev/null || e2e_fail "could not choose ${*} ($(menu_items | tr '\n\t' '; '))"
}

start_play() {
  choose "&Start"
  wait_until 30 "play to start (the caption of the start item)" start_caption_is_not "&Start"
}

# Stops play with the start/stop item, whose caption is the play time: the
# caption read may have moved on by the time it is chosen, so read it again.
stop_play() {
  local caption started=$SECONDS
  # While play runs, the item's caption is the play time, which changes every
  # second: a click that looked for the caption just read may miss it, more
  # often the slower each probe is, so it is tried again until it lands.
  while caption=$(start_caption) && [ "$caption" != "&Start" ]; do
    probe click-menu "$MAIN_TITLE" "$caption" >/dev/null && break
    [ $((SECONDS - started)) -lt 30 ] || e2e_fail "no click on the Stop item (caption \"$caption\") landed in 30 s"
  done
  wait_until 30 "play to stop (caption \"&Start\")" start_caption_is "&Start"
}
