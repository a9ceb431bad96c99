#!/usr/bin/env bash
# A "Marrowvane.sav" that its user may read but not write: a read-only file
# (root's) in the user's own folder, and Gemwright, the practice game and the
# probe run as that user, in a Wine session of the user's own, since root
# ignores permissions. Gemwright plays at the file's Speed 60, the editing
# window shows 60, and Save reports "Speed not saved" with the reason while
# the file keeps every byte. Then the file may not even be read: a message
# at start names it and the reason, and Save again leaves it whole.
#
# At Speed 60 a move lasts at least 3.5 x 400 + 1150 = 2550 ms; at the
# default Speed 95, which a file not read would give, at most about 1700 ms.
set -euo pipefail
# shellcheck source=scripts/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_begin read-only-settings
E2E_USER=gemwright-e2e
slow_ms=2300

# Runs a command as the test's user (as ourselves when we are not root).
as_user() {
  if [ "$(id -u)" = 0 ]; then runuser -u "$E2E_USER" -- "$@"; else "$@"; fi
}

# The user and a Wine prefix of its own; every Wine program of the test then
# runs as that user, in that prefix, on the session's display.
begin_user_session() {
  local home
  if [ "$(id -u)" = 0 ] && ! id "$E2E_USER" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$E2E_USER"
  fi
  home=$(mktemp -d "${TMPDIR:-/tmp}/gemwright-e2e-user.XXXXXX")
  mkdir "$home/prefix"
  if [ "$(id -u)" = 0 ]; then chown -R "$E2E_USER" "$home"; fi
  chmod a+rwx "$E2E_DIR"  # the practice game writes its summary there
  USER_WINE=(env HOME="$home" WINEPREFIX="$home/prefix" DISPLAY="$DISPLAY" WINEDEBUG=-all
    WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-}")
  WINE_LOADER=$E2E_DIR/wine-as-user
  {
    echo '#!/bin/sh'
    if [ "$(id -u)" = 0 ]; then printf 'exec runuser -u %s -- ' "$E2E_USER"; else printf 'exec '; fi
    printf '%q ' "${USER_WINE[@]}" /usr/lib/wine/wine64
    echo '"$@"'
  } >"$WINE_LOADER"
  chmod a+rx "$WINE_LOADER"
  USER_HOME=$home
  E2E_CLEANUP+=(end_user_session)
  "$WINE_LOADER" wineboot -i >"$E2E_DIR/wineboot.log" 2>&1 ||
    { cat "$E2E_DIR/wineboot.log" >&2; e2e_fail "wineboot failed for $E2E_USER"; }
}

end_user_session() {
  as_user env WINEPREFIX="$USER_HOME/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$USER_HOME"
}

# expect_names_file_and_reason MESSAGE: the message names the settings file
# and says that access was denied.
expect_names_file_and_reason() {
  local folder
  folder=$(winpath "$GW_FOLDER")
  grep -qF "${folder//\\/\\\\}\\\\Marrowvane.sav" <<<"$1" || e2e_fail "the message does not name the file: $1"
  grep -qi "denied" <<<"$1" || e2e_fail "the message gives no reason: $1"
}

begin_user_session
before=$E2E_DIR/Marrowvane-before.sav
make_settings "$before" 60 0 0
start_game 23 off

gemwright_folder "$before"
settings=$GW_FOLDER/Marrowvane.sav
if [ "$(id -u)" = 0 ]; then chown "$E2E_USER" "$GW_FOLDER"; fi
chmod 0444 "$settings"
as_user test -r "$settings" || e2e_fail "the user cannot read the settings file"
! as_user test -w "$settings" || e2e_fail "the user may write the settings file"
as_user test -w "$GW_FOLDER" || e2e_fail "the user may not write Gemwright's folder"
launch_gemwright
watch_status
expect_speed_item 60

expect_slow_moves "$slow_ms" "at Speed 60, read-only file"

edit_speed 60 80
choose "&Save"
expect_not_saved() {
  local message left
  message=$(expect_message "$MAIN_TITLE")
  expect_label lblInfo "Speed not saved"
  expect_names_file_and_reason "$message"
  cmp -s "$before" "$settings" || e2e_fail "the settings file changed: $(cmp -l "$before" "$settings" | head -5 | tr '\n' ';')"
  left=$(find "$(dirname "$settings")" -maxdepth 1 -name "$(basename "$settings").*tmp")
  [ -z "$left" ] || e2e_fail "a temporary file was left beside the settings file: $left"
  e2e_note "Save: \"Speed not saved\"; ${message//\\n/ | }; the file's bytes unchanged"
}
expect_not_saved
expect_speed_item 60

# The same file that the user may not even read: a message at start names
# it with the reason, the defaults apply, and Save still leaves it whole.
close_gemwright
chmod 0000 "$settings"
! as_user test -r "$settings" || e2e_fail "the user may read the settings file"
run_gemwright
message=$(expect_message "$MAIN_TITLE")
gemwright_ready
expect_names_file_and_reason "$message"
e2e_note "unreadable file, at start: ${message//\\n/ | }"
expect_speed_item 95
edit_speed 95 80
choose "&Save"
expect_not_saved
