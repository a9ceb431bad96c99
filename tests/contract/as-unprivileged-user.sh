#!/usr/bin/env bash
# as-unprivileged-user.sh [--wine] PROGRAM ARGUMENT...: runs a test program
# as a user without privileges, since root may write any read-only file. Run
# as root, it runs the program as the system user "gemwright-tests" (made
# when missing) with a home of its own; otherwise as the caller. With --wine
# the program is a Windows one, run under Wine in a fresh prefix in that home
# (wineboot's output is kept in the home and shown when it fails). The
# program runs from a copy in that home, as the user may not be let into the
# build's folders (a checkout under a private temporary folder).
set -euo pipefail
wine=
if [ "${1:-}" = --wine ]; then
  wine=1
  shift
fi
user=gemwright-tests
home=$(mktemp -d "${TMPDIR:-/tmp}/gemwright-tests-home.XXXXXX")
as_user=()
if [ "$(id -u)" = 0 ]; then
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  chown "$user" "$home"
  as_user=(runuser -u "$user" --)
fi
run() { "${as_user[@]}" env HOME="$home" TMPDIR="$home" "$@"; }
finish() {
  if [ -n "$wine" ]; then run env WINEPREFIX="$home/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  rm -rf "$home"
}
trap finish EXIT
program=$home/$(basename "$1")
cp "$1" "$program"
shift
set -- "$program" "$@"

if [ -z "$wine" ]; then
  run "$@"
  exit
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
run env WINEPREFIX="$home/prefix" /usr/lib/wine/wine64 wineboot -i >"$home/wineboot.log" 2>&1 ||
  { cat "$home/wineboot.log" >&2; echo "wineboot failed for $user" >&2; exit 1; }
run env WINEPREFIX="$home/prefix" /usr/lib/wine/wine64 "$@"
