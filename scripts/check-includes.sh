#!/usr/bin/env bash
# Fails when a C++ file (or the resource script) includes a header of a
# folder that its own folder may not build on, naming each such include.
# Which folder may include which is the table of docs/dependencies.md, read
# from there, so that the rule and its description are one text. An
# #include "x.h" without a folder (a header beside the file, or in a test
# library's own include folder) and an #include <...> are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
rules=docs/dependencies.md
[ -f "$rules" ] || { echo "no $rules" >&2; exit 1; }

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' '*.rc')
[ ${#sources[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }

# The table's rows, then every tracked file (for rows that name no folder),
# then each include as FILE:LINE:TEXT.
grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${sources[@]}" |
  awk -v rules="$rules" -v tracked=<(git ls-files) '
    # The `quoted` names in a cell of the table.
    function names(cell, out,    n, part) {
      n = 0
      while (match(cell, /`[^`]*`/)) {
        part = substr(cell, RSTART + 1, RLENGTH - 2)
        out[++n] = part
        cell = substr(cell, RSTART + RLENGTH)
      }
      return n
    }
    # The row a path belongs to: the longest row folder that begins it.
    function row(path,    f, best) {
      best = ""
      for (f in folders) if (index(path, f) == 1 && length(f) > length(best)) best = f
      return best
    }
    BEGIN {
      while ((getline line < rules) > 0) {
        if (line !~ /^\| *`/) continue
        split(line, cells, "|")
        n = names(cells[2], from)
        m = names(cells[3], to)
        for (i = 1; i <= n; i++) {
          folders[from[i]] = 1
          rows++
          if (cells[3] ~ /any folder/) anything[from[i]] = 1
          for (j = 1; j <= m; j++) allowed[from[i], to[j]] = 1
        }
      }
      if (!rows) {
        print "no rows in the table of " rules > "/dev/stderr"
        norows = 1
        exit 1
      }
      while ((getline path < tracked) > 0) for (f in folders) if (index(path, f) == 1) used[f] = 1
      for (f in folders) if (!(f in used)) { print rules ": the row " f " names no folder of the tree"; bad++ }
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      included = rest; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
      checked++
      if (included !~ /\//) next
      source = row(file)
      target = row(included)
      if (source == "") { print file ": its folder has no row in " rules; bad++; next }
      if (target == "") { print file ":" line ": includes " included ", whose folder has no row in " rules; bad++; next }
      if (source == target || source in anything || (source, target) in allowed) next
      print file ":" line ": " source " may not include " included " (" target ")"
      bad++
    }
    END {
      if (norows) exit 1
      if (bad) { print bad " faults above: " rules " says which folder may include which" > "/dev/stderr"; exit 1 }
      print checked " includes go the ways " rules " allows"
    }'
