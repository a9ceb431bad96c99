#!/usr/bin/env bash
# Fails when a C++ file differs from what .clang-format makes of it, naming
# each such file; with --fix, formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=${1:-}
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./out -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
if [ "$fix" = --fix ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
# One clang-format for every file: it names each line it would change.
if ! report=$(clang-format --style=file --dry-run --Werror "${files[@]}" 2>&1); then
  printf 'not formatted (scripts/check-format.sh --fix formats them):\n' >&2
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  grep -q ': error' <<<"$report" || printf '%s\n' "$report" >&2
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
