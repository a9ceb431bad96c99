#!/usr/bin/env bash
# The main job: Gemwright plays the practice game under Wine for a while and
# says how it went. Builds the Windows programs first if needed (on a fresh
# Debian machine, as root, it installs what it needs). Runs on a virtual
# display, or on your own X display when DISPLAY is set, so that you can
# watch.
#
#   scripts/play.sh [--minutes N | --seconds N] [--seed N]
#                   [--speed S] [--frequency LEVEL] [--duration LEVEL]
#
# Without --speed, --frequency or --duration Gemwright starts with no
# settings file and plays on its defaults (Speed 95, no snoozes); with any of
# them it finds a "Marrowvane.sav" holding them (unnamed ones at their
# defaults). Everything of the session stays in out/play/<date-time>/.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/e2e/lib.sh
. scripts/e2e/lib.sh

usage() {
  echo "usage:" >&2
  sed -n 's/^#   /  /p' "$0" >&2
  exit 2
}

seconds=60
seed=$((RANDOM % 10000))
speed='' frequency='' duration=''
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) seconds=$((${2:?} * 60)); shift 2 ;;
    --seconds) seconds=${2:?}; shift 2 ;;
    --seed) seed=${2:?}; shift 2 ;;
    --speed) speed=${2:?}; shift 2 ;;
    --frequency) frequency=${2:?}; shift 2 ;;
    --duration) duration=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
for n in "$seconds" "$seed" ${speed:+"$speed"} ${frequency:+"$frequency"} ${duration:+"$duration"}; do
  [[ $n =~ ^[0-9]+$ ]] || usage
done
[ "$seconds" -gt 0 ] || usage

# shellcheck disable=SC2034  # names the script in the harness's messages
E2E_TEST=play
E2E_DIR=${GEMWRIGHT_OUT:-$PWD/out}/play/$(date +%Y%m%d-%H%M%S)
mkdir -p "$E2E_DIR"

install_build_tools
build_windows_programs

finish() {
  local status=$?
  probe close "$GAME_TITLE" >/dev/null 2>&1 || true
  probe close "$MAIN_TITLE" >/dev/null 2>&1 || true
  local pid
  for pid in "${E2E_PIDS[@]}"; do end_process "$pid"; done
  stop_wine_session
  exit "$status"
}
start_wine_session_on_own_display
trap finish EXIT
if [ -n "${XVFB_PID:-}" ]; then where="a virtual display ($DISPLAY)"; else where="your display ($DISPLAY)"; fi

settings=
if [ -n "$speed$frequency$duration" ]; then
  settings=$E2E_DIR/Marrowvane.sav
  make_settings "$settings" "${speed:-95}" "${frequency:-0}" "${duration:-0}"
fi

echo "== Gemwright plays the practice game (seed $seed) on $where for $(printf '%d:%02d' $((seconds / 60)) $((seconds % 60)))"
start_game "$seed" on
start_gemwright "$settings"
watch_status
start_play

end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  gemwright_running || e2e_fail "Gemwright ended during play"
  sleep 1
done
probe screenshot "$E2E_DIR/session.bmp" >/dev/null || e2e_fail "no screenshot of the session"
stop_play
summary=$(game_summary)
probe close "$MAIN_TITLE" >/dev/null
close_game

screenshot=$E2E_DIR/session.bmp
if command -v convert >/dev/null && convert "$screenshot" "$E2E_DIR/session.png" 2>/dev/null; then
  rm "$screenshot"
  screenshot=$E2E_DIR/session.png
elif command -v bmptopnm >/dev/null && command -v pnmtopng >/dev/null &&
  bmptopnm "$screenshot" 2>/dev/null | pnmtopng >"$E2E_DIR/session.png" 2>/dev/null; then
  rm "$screenshot"
  screenshot=$E2E_DIR/session.png
fi

texts() { cut -f2- "$STATUS_LOG" | grep -Ec "$1" || true; }
# Time under "Mouse in use", from each such text to the next text (the stop
# writes "Paused"), in play ticks of 100 ms; and how many times play held back.
mouse_holds() {
  awk -F'\t' '
    held != "" { ms += $1 - held; held = "" }
    $2 == "Mouse in use" { held = $1; n++ }
    END { printf "%d ticks (%d times, %d ms)", ms / 100, n, ms }
  ' "$STATUS_LOG"
}
row() { printf '  %-22s %s\n' "$1" "$2"; }
row "moves" "$(field moves "$summary") (matching swaps $(field matching_swaps "$summary"), bomb moves $(field bomb_moves "$summary"))"
row "matches by size" "3: $(texts '^3-match: ')  4: $(texts '^4-match: ')  5: $(texts '^5-match: ')  (as Gemwright announced them)"
row "bomb moves" "$(field bomb_moves "$summary")"
row "dialogues dismissed" "$(field dialogues_dismissed "$summary")"
row "wasted swaps" "$(field wasted_swaps "$summary") (swaps that matched nothing)"
row "stray clicks" "$(field stray_clicks "$summary") (of $(field clicks "$summary") clicks)"
row "held for the mouse" "$(mouse_holds) (\"Mouse in use\")"
row "snoozes" "$(texts '^Snoozy$')"
row "score" "$(field score "$summary") (level $(field level "$summary"))"
row "screenshot" "$screenshot"
row "all files" "$E2E_DIR"
