#!/usr/bin/env bash
# gemwright-inspect against what only a real process meets: device files, a
# pipe that no program writes to and endless pipes (after a bitmap or a PNG
# file) as input, a full standard output, and a disk that fills up
# while the annotated copy is written; and what it prints on a usage error.
# usage: inspect_cli_test.sh PATH/TO/gemwright-inspect
# shellcheck disable=SC2016  # the commands in single quotes are for inner shells
set -uo pipefail
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
dir=$(mktemp -d "${TMPDIR:-/tmp}/gemwright-inspect-cli.XXXXXX")
trap 'rm -rf "$dir"' EXIT
failed=0

le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
# A bottom-up 24-bit bitmap of WIDTH x HEIGHT black pixels.
bitmap() {
  local stride=$((($1 * 3 + 3) / 4 * 4))
  local data=$((stride * $2))
  printf '%b' "BM$(le32 $((54 + data)))$(le32 0)$(le32 54)$(le32 40)$(le32 "$1")$(le32 "$2")\\x01\\x00\\x18\\x00"
  printf '%b' "$(le32 0)$(le32 "$data")$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
  head -c "$data" /dev/zero
}

# Standard error matches the pattern, or is empty for an empty pattern.
stderr_matches() { if [ -z "$1" ]; then [ ! -s "$dir/err" ]; else grep -Eq "$1" "$dir/err"; fi; }

# expect NAME STATUS PATTERN COMMAND...: the command ends within 10 s with
# STATUS and its standard error matches PATTERN.
expect() {
  local name=$1 status=$2 pattern=$3
  shift 3
  local got=0
  timeout 10 "$@" 2>"$dir/err" >/dev/null || got=$?
  if [ "$got" != "$status" ] || ! stderr_matches "$pattern"; then
    echo "FAIL $name: status $got (expected $status), stderr: $(cat "$dir/err")"
    failed=1
  else
    echo "ok   $name"
  fi
}

bitmap 100 100 >"$dir/shot.bmp"
mkfifo "$dir/unwritten.png"
# Each refused at once, unread, with its reason.
for input in /dev/zero /dev/urandom /dev/null; do
  expect "$input refused" 2 "^gemwright-inspect: cannot open $input: a device, not a picture file$" \
    "$tool" "$input" --origin 0,0
done
expect "a pipe that no program writes to, refused" 2 \
  "^gemwright-inspect: cannot read $dir/unwritten.png: nothing came through the pipe$" \
  "$tool" "$dir/unwritten.png" --origin 0,0
expect "an endless pipe after a whole picture" 0 "" \
  bash -c '{ cat "$1"; cat /dev/zero; } | "$2" /dev/stdin --origin 0,0' - "$dir/shot.bmp" "$tool"
expect "no game in a black picture" 2 "^gemwright-inspect: game not found in the picture$" "$tool" "$dir/shot.bmp"
expect "an annotated copy as PNG" 0 "" "$tool" "$dir/shot.bmp" --origin 0,0 --annotate "$dir/shot.PNG"
expect "an endless pipe after a whole PNG file" 0 "" \
  bash -c '{ cat "$1"; cat /dev/zero; } | "$2" /dev/stdin --origin 0,0' - "$dir/shot.PNG" "$tool"
expect "a usage error, one line" 2 "^gemwright-inspect: no picture file given; usage: gemwright-inspect " "$tool"
[ "$(wc -l <"$dir/err")" = 1 ] || { echo "FAIL the usage error took $(wc -l <"$dir/err") lines"; failed=1; }
expect "an option after --annotate, refused" 2 "^gemwright-inspect: --annotate takes a file name, not the option --json$" \
  bash -c 'cd "$1" && exec "$2" shot.bmp --origin 0,0 --annotate --json' - "$dir" "$tool"
[ ! -e "$dir/--json" ] || { echo "FAIL a file named --json was written"; failed=1; }
expect "standard output full" 2 "cannot write the report to standard output" \
  bash -c '"$1" "$2" --origin 0,0 >/dev/full' - "$tool" "$dir/shot.bmp"

# The disk fills up (a 4 KB file size limit) while a 30 KB copy is written.
printf 'the earlier copy' >"$dir/out.bmp"
expect "a write that fails part way" 2 "cannot write .*out.bmp: " \
  bash -c 'trap "" XFSZ; ulimit -f 4; exec "$1" "$2" --origin 0,0 --annotate "$3"' - "$tool" "$dir/shot.bmp" "$dir/out.bmp"
if [ "$(cat "$dir/out.bmp")" != "the earlier copy" ] || compgen -G "$dir/out.bmp.*tmp" >/dev/null; then
  echo "FAIL the earlier copy was not left whole, or the partial file stayed"
  failed=1
fi
exit "$failed"
