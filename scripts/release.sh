#!/usr/bin/env bash
# Makes the Windows release package: gemwright.exe, practice-game.exe and
# gemwright-inspect.exe built in Release with MinGW-w64, and README.txt, in
# out/release/gemwright-<version>-win64.zip, and out/release/SHA256SUMS
# with the hashes of the zip and of each program in it. The same sources give
# the same bytes in any folder at any time; the zip's entries carry the time
# of the last commit (or SOURCE_DATE_EPOCH, when set). On a fresh Debian
# machine, as root, it first installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${GEMWRIGHT_OUT:-$root/out}
# shellcheck source=scripts/lib.sh
. "$root/scripts/lib.sh"
install_build_tools

# The programs as the build leaves them, in the zip's order.
PROGRAMS=(gemwright.exe practice_game/win32/practice-game.exe tools/inspect/gemwright-inspect.exe)
# The sections of README.md that follow packaging/README.txt in README.txt,
# then those of the inspector's README, as subsections of its own.
README_SECTIONS=("Checking the download" "Where to put it" "With the real game" "With the practice game"
  "When it does not play" "The practice game" "gemwright-inspect")
INSPECT_README=tools/inspect/README.md
INSPECT_SECTIONS=("Finding the game" "Exit status and faults" "How the annotated copy is written"
  "How PNG files are read")

fail() {
  echo "release: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(Gemwright VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in the project() of CMakeLists.txt"
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    fail "not a git checkout: set SOURCE_DATE_EPOCH to the time for the zip's entries"
fi
# A Windows build folder of the test command's may serve (GEMWRIGHT_WIN_BUILD):
# only the three programs are built, in Release, whatever it held before.
build=${GEMWRIGHT_WIN_BUILD:-$out/release-build}
release=$out/release
name=gemwright-$version-win64
files=$release/$name

echo "== building the Windows programs, version $version, in $build"
# Another command building in the folder meanwhile is waited for.
mkdir -p "$build"
exec 9>"$build.lock"
flock 9
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target gemwright practice-game gemwright-inspect
exec 9>&-

# sections_text FILE SUBSECTIONS TITLE...: those sections of FILE as plain text.
sections_text() {
  local file=$1 subsections=$2 sections
  shift 2
  sections=$(IFS='|' && echo "$*")
  sed 's/ × / x /g; s/−/-/g' "$file" |
    awk -v sections="$sections" -v subsections="$subsections" -f packaging/markdown-to-text.awk
}

# README.txt, plain ASCII with CRLF line ends, as Notepad shows it best.
readme_text() {
  sed "s/@VERSION@/$version/" packaging/README.txt
  echo
  sections_text README.md 0 "${README_SECTIONS[@]}"
  sections_text "$INSPECT_README" 1 "${INSPECT_SECTIONS[@]}"
}

echo "== packing $release/$name.zip"
rm -rf "$release"
mkdir -p "$files"
names=()
for program in "${PROGRAMS[@]}"; do
  cp "$build/$program" "$files/"
  names+=("${program##*/}")
done
readme_text | sed 's/$/\r/' >"$files/README.txt"
for section in "${README_SECTIONS[@]}"; do
  grep -qx "$section"$'\r' "$files/README.txt" || fail "README.md has no section \"$section\" for README.txt"
done
for section in "${INSPECT_SECTIONS[@]}"; do
  grep -qx "$section"$'\r' "$files/README.txt" ||
    fail "$INSPECT_README has no section \"$section\" for README.txt"
done
if LC_ALL=C grep -n '[^[:print:][:space:]]' "$files/README.txt"; then
  fail "README.txt is not plain ASCII (above)"
fi
# A Windows user has the zip alone: no source file, no other document, no
# Debian package or build variable is of use to them.
if grep -n -i -E '\.md\b|\b[a-z_]+/[a-z_]+\.(h|cpp|sh)\b|debian|apt-get|visual studio|GEMWRIGHT_' "$files/README.txt"; then
  fail "README.txt points at what the zip does not hold (above)"
fi

# Entries in a fixed order, with fixed times and modes and no extra fields.
chmod 755 "$files"/*.exe
chmod 644 "$files/README.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$files"/*
(cd "$files" && TZ=UTC zip -q -X -D "../$name.zip" "${names[@]}" README.txt)
(cd "$release" && sha256sum "$name.zip" && cd "$files" && sha256sum "${names[@]}") >"$release/SHA256SUMS"
cat "$release/SHA256SUMS"
