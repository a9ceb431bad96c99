#!/usr/bin/env bash
# Where the program's wineserver requests go while it plays: the session's
# server runs with its request trace on (wineserver -f -d2), gemwright.exe
# plays the practice game at Speed 95 with its dialogues on, and the requests
# of its threads over SERVER_REQUESTS_SECONDS (20) are counted by name. With
# BENCH_COMPARE_BUILD set to another Windows build folder, that build's
# gemwright.exe is counted after ours. The trace slows the server, so its
# processor time means nothing here: only the counts do.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
install_build_tools
build_benchmark_programs
start_wine_session
E2E_SESSION=1
E2E_OWN_SESSION=1
# The server that wineboot started gives way to a traced one.
/usr/lib/wine/wineserver -k
/usr/lib/wine/wineserver -w
bench_begin server-requests
trace=$E2E_DIR/wineserver-trace.txt
/usr/lib/wine/wineserver -f -d2 2>"$trace" &
E2E_PIDS+=("$!")
seconds=$(bench_seconds "${SERVER_REQUESTS_SECONDS:-20}" 5)

make_settings "$E2E_DIR/Marrowvane.sav" 95 0 0
programs=("$E2E_GEMWRIGHT")
names=(gemwright)
if [ -n "${BENCH_COMPARE_BUILD:-}" ]; then
  programs+=("$BENCH_COMPARE_BUILD/gemwright.exe")
  names+=(gemwright-compared)
fi
for i in "${!programs[@]}"; do
  name=${names[i]}
  use_gemwright "${programs[i]}" "$name"
  start_game 1 on
  start_gemwright "$E2E_DIR/Marrowvane.sav"
  start_play
  sleep 3
  before=$(game_summary)
  from=$(stat -c %s "$trace")
  sleep "$seconds"
  to=$(stat -c %s "$trace")
  after=$(game_summary)
  moves=$(($(field moves "$after") - $(field moves "$before")))
  # The threads of the program's process are those whose start the server
  # answered with its process id; the first one names the Unix process.
  head -c "$to" "$trace" | awk -v unixpid="$GW_PID" -v from="$from" -v seconds="$seconds" '
    { bytes += length($0) + 1 }
    $2 ~ /^init_first_thread\(/ && $0 ~ "unix_pid=" unixpid "," { first[$1] = 1 }
    $2 ~ /^init_(first_)?thread\(\)/ && match($0, /pid=[0-9a-f]+/) {
      pid = substr($0, RSTART + 4, RLENGTH - 4)
      if ($1 in first) program = pid
      owner[$1] = pid
    }
    bytes > from && $2 !~ /\(\)$/ && match($2, /^[a-z_]+\(/) && owner[$1] == program && program != "" {
      count[substr($2, 1, RLENGTH - 1)]++
      all++
    }
    END {
      printf "requests %d, %.1f a second\n", all, all / seconds
      for (r in count) printf "%8d  %5.1f %%  %s\n", count[r], 100 * count[r] / all, r | "sort -rn"
    }' >"$E2E_DIR/requests-$name.txt"
  report "$name: wineserver requests a second" "$(awk 'NR == 1 { print $3 }' "$E2E_DIR/requests-$name.txt" | tr -d ,)" \
    "$(awk 'NR == 1 { print $2 }' "$E2E_DIR/requests-$name.txt" | tr -d ,) in ${seconds}s, $moves moves; by request: $E2E_DIR/requests-$name.txt"
  sed -n '2,16p' "$E2E_DIR/requests-$name.txt"
  close_gemwright
  close_game
done
