#!/usr/bin/env bash
# A replaced file survives a power cut whole, old or new: the new file is
# created exclusively (never through a name or link that was there), its
# bytes are flushed before it is renamed into place, and the folder is
# flushed after, so that the rename itself is on the disk. Watched with
# strace on the calls a save makes.
# usage: durable_replace_test.sh PATH/TO/replace_once
set -euo pipefail
program=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/gemwright-durable.XXXXXX")
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; echo "--- calls:"; cat "$dir/calls"; exit 1; }

printf 'old content' >"$dir/Marrowvane.sav"
# The leak checker cannot run under strace; in a sanitized build it is off here.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -o "$dir/calls" -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,close \
  "$program" "$dir/Marrowvane.sav" "new content"
[ "$(cat "$dir/Marrowvane.sav")" = "new content" ] || fail "the file does not hold the new content"

# openat(..., "DIR/Marrowvane.sav.<hex>.tmp", O_WRONLY|O_CREAT|O_EXCL|O_NOFOLLOW|O_CLOEXEC, 0666) = FD
create=$(grep -E 'openat\(.*Marrowvane\.sav\.[0-9a-f]+\.tmp"' "$dir/calls" | head -1)
[ -n "$create" ] || fail "no new file beside the target"
for flag in O_CREAT O_EXCL O_NOFOLLOW; do
  [[ $create == *"$flag"* ]] || fail "the new file was opened without $flag: $create"
done
fd=${create##*= }
line_of() { grep -n -E "$1" "$dir/calls" | head -1 | cut -d: -f1; }
synced=$(line_of "^f(data)?sync\($fd\) += 0")
renamed=$(line_of '^rename(at2?)?\(.*Marrowvane\.sav\.[0-9a-f]+\.tmp.*Marrowvane\.sav"')
[ -n "$synced" ] || fail "the new file's bytes were never flushed"
[ -n "$renamed" ] || fail "the new file was never renamed into place"
[ "$synced" -lt "$renamed" ] || fail "the rename came before the flush"
folder_fd=$(tail -n +"$renamed" "$dir/calls" | grep -E "openat\(.*\"$dir\".*O_DIRECTORY" | head -1 | sed 's/.*= //')
[ -n "$folder_fd" ] || fail "the folder was not opened after the rename"
grep -qE "^fsync\($folder_fd\) += 0" <(tail -n +"$renamed" "$dir/calls") || fail "the folder was not flushed after the rename"
echo "ok: created exclusively, flushed, renamed, folder flushed"
