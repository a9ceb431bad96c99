#!/usr/bin/env bash
# The release package is reproducible and whole: scripts/release.sh run from
# two copies of this tree in different folders, one after the other, the
# second in another time zone and with another umask, gives the same
# SHA256SUMS; the zip passes `unzip -t`, and each program taken out of it
# starts under Wine: the inspector prints its usage, the practice game opens
# its window, and Gemwright opens its window and makes a move in it
# (gemwright_harness.release_programs). Its files stay in out/release-check/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${GEMWRIGHT_OUT:-$root/out}
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"

fail() {
  echo "FAIL [release-check]: $*" >&2
  exit 1
}
note() { echo "  [release-check] $*"; }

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
    { tail -30 "$tree.log" >&2; fail "scripts/release.sh failed in $tree"; }
}

install_build_tools
build=$(harness_python -m gemwright_harness.builds windows)
work=$out/release-check
rm -rf "$work"
mkdir -p "$work"
echo "== release-check"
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
(cd "$root" && TZ=UTC GEMWRIGHT_OUT="$work/first" GEMWRIGHT_WIN_BUILD="$build" scripts/release.sh \
  >"$work/first.log" 2>&1) || { tail -30 "$work/first.log" >&2; fail "scripts/release.sh failed in $root"; }
(umask 077 && release "$work/second-copy/src" TZ=Pacific/Chatham)
note "two releases built in $((SECONDS - started)) s"
first=$work/first/release
second=$work/second-copy/src/out/release
diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 ||
  fail "the two releases differ (SHA256SUMS above)"
zip=$(awk '/\.zip$/ { print $2 }' "$first/SHA256SUMS")
cmp "$first/$zip" "$second/$zip" || fail "the two zips differ"
note "the same SHA256SUMS from two folders: $(tr '\n' ' ' <"$first/SHA256SUMS")"

unzip -t "$first/$zip" >&2 || fail "unzip -t found faults in $zip"
unpacked=$work/unpacked
unzip -q "$first/$zip" -d "$unpacked"
(cd "$unpacked" && grep -v '\.zip$' "$first/SHA256SUMS" | sha256sum --check --quiet) ||
  fail "a program in the zip does not match SHA256SUMS"
[ "$(grep -c $'\r$' "$unpacked/README.txt")" = "$(wc -l <"$unpacked/README.txt")" ] ||
  fail "README.txt has lines without CRLF"

# version_value FILE NAME: a value of the program's version resource.
version_value() { strings -a -el "$1" | awk -v name="$2" 'found { print; exit } $0 == name { found = 1 }'; }

version=${zip#gemwright-}
version=${version%-win64.zip}
for program in gemwright practice-game gemwright-inspect; do
  for field in "OriginalFilename $program.exe" "FileVersion $version" "ProductVersion $version" "ProductName Gemwright"; do
    value=$(version_value "$unpacked/$program.exe" "${field%% *}")
    [ "$value" = "${field#* }" ] || fail "$program.exe: ${field%% *} is \"$value\", not \"${field#* }\""
  done
done

harness_python -m gemwright_harness.release_programs "$unpacked" "$work" || fail "the zip's programs under Wine (above)"
echo "PASS [release-check]"
