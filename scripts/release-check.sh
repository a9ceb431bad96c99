#!/usr/bin/env bash
# The release package is reproducible and whole: scripts/release.sh run from
# two copies of this tree in different folders, one after the other, the
# second in another time zone and with another umask, gives the same
# SHA256SUMS; the zip passes `unzip -t`, and each program taken out of it
# starts under Wine: the inspector prints its usage, the practice game opens
# its window, and Gemwright opens its window and makes a move in it. Its
# files stay in out/release-check/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${GEMWRIGHT_OUT:-$root/out}
# shellcheck source=scripts/e2e/lib.sh
. "$root/scripts/e2e/lib.sh"

# The tree as it is, uncommitted changes included, without build output.
copy_tree() {
  mkdir -p "$1"
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
      (cd "$root" && xargs -0 tar -c --no-recursion --ignore-failed-read) | tar -x -C "$1"
  else
    tar -c -C "$root" --exclude=./out --exclude=./.git . | tar -x -C "$1"
  fi
}

# release FOLDER [ENV...]: the package made from the copy of the tree there.
release() {
  local tree=$1
  shift
  (cd "$tree" && env -u GEMWRIGHT_WIN_BUILD "$@" GEMWRIGHT_OUT="$tree/out" scripts/release.sh >"$tree.log" 2>&1) ||
    { tail -30 "$tree.log" >&2; e2e_fail "scripts/release.sh failed in $tree"; }
}

E2E_WORK=$out
e2e_begin release-check
work=$E2E_DIR
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH

# The first release from this tree, its programs from the Windows build the
# test command made already; the second from a copy of the tree in another
# folder, built afresh there. The copy first, so that an edit made meanwhile
# shows as a difference.
(umask 077 && copy_tree "$work/second-copy/src")
started=$SECONDS
(cd "$root" && TZ=UTC GEMWRIGHT_OUT="$work/first" GEMWRIGHT_WIN_BUILD="$E2E_BUILD" scripts/release.sh \
  >"$work/first.log" 2>&1) || { tail -30 "$work/first.log" >&2; e2e_fail "scripts/release.sh failed in $root"; }
(umask 077 && release "$work/second-copy/src" TZ=Pacific/Chatham)
e2e_note "two releases built in $((SECONDS - started)) s"
first=$work/first/release
second=$work/second-copy/src/out/release
diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 ||
  e2e_fail "the two releases differ (SHA256SUMS above)"
zip=$(awk '/\.zip$/ { print $2 }' "$first/SHA256SUMS")
cmp "$first/$zip" "$second/$zip" || e2e_fail "the two zips differ"
e2e_note "the same SHA256SUMS from two folders: $(tr '\n' ' ' <"$first/SHA256SUMS")"

unzip -t "$first/$zip" >&2 || e2e_fail "unzip -t found faults in $zip"
unpacked=$work/unpacked
unzip -q "$first/$zip" -d "$unpacked"
(cd "$unpacked" && grep -v '\.zip$' "$first/SHA256SUMS" | sha256sum --check --quiet) ||
  e2e_fail "a program in the zip does not match SHA256SUMS"
[ "$(grep -c $'\r$' "$unpacked/README.txt")" = "$(wc -l <"$unpacked/README.txt")" ] ||
  e2e_fail "README.txt has lines without CRLF"

# version_value FILE NAME: a value of the program's version resource.
version_value() { strings -a -el "$1" | awk -v name="$2" 'found { print; exit } $0 == name { found = 1 }'; }

version=${zip#gemwright-}
version=${version%-win64.zip}
for program in gemwright practice-game gemwright-inspect; do
  for field in "OriginalFilename $program.exe" "FileVersion $version" "ProductVersion $version" "ProductName Gemwright"; do
    value=$(version_value "$unpacked/$program.exe" "${field%% *}")
    [ "$value" = "${field#* }" ] || e2e_fail "$program.exe: ${field%% *} is \"$value\", not \"${field#* }\""
  done
done

status=0
usage=$("$WINE_LOADER" "$unpacked/gemwright-inspect.exe" 2>&1) || status=$?
{ [ "$status" = 2 ] && grep -q 'usage: gemwright-inspect ' <<<"$usage"; } ||
  e2e_fail "gemwright-inspect.exe without arguments gave status $status and: $usage"
e2e_note "gemwright-inspect.exe prints its usage"

E2E_PRACTICE_GAME=$unpacked/practice-game.exe
E2E_GEMWRIGHT=$unpacked/gemwright.exe
# At full speed and without snoozes, so that the first move comes at once.
make_settings "$work/Marrowvane.sav" 100 0 0
start_game 17 off
start_gemwright "$work/Marrowvane.sav"
watch_status
start_play
expect_status_after 0 "$MOVE_TEXT" 30 "a first move"
stop_play
close_gemwright
close_game
e2e_note "practice-game.exe and gemwright.exe from the zip opened their windows; Gemwright made a move"
