"""Where the program's wineserver requests go while it plays: the session's
server runs with its request trace on (wineserver -f -d2), gemwright.exe
plays the practice game at the default Speed with its dialogues on, and the
requests of its threads over SERVER_REQUESTS_SECONDS (20) are counted by
name. With BENCH_COMPARE_BUILD, that build's gemwright.exe is counted after
ours. The trace slows the server, so its processor time means nothing here:
only the counts do. Needs a session of its own."""
from __future__ import annotations

import os
import re
import subprocess
import time
from collections import Counter
from pathlib import Path

from gemwright_harness.world import World
from gemwright_harness.waiting import end_process
from gemwright_harness.wine import WINE_COMMAND_SECONDS, WINESERVER

from .bench import Bench, compared_build

WARM_UP_SECONDS = 3
SHOWN_REQUESTS = 15


def trace_server(world: World, trace: Path) -> None:
    """The server that wineboot started gives way to a traced one, which
    ends with the world. The first Wine program after it would start a
    server of its own if it came before the traced one listens: on its
    socket, in the folder it works in (an ended server leaves none)."""
    subprocess.run([WINESERVER, "-k"], env=world.desktop.env, timeout=WINE_COMMAND_SECONDS, check=False)
    subprocess.run([WINESERVER, "-w"], env=world.desktop.env, timeout=WINE_COMMAND_SECONDS, check=False)
    with open(trace, "wb") as out:
        server = subprocess.Popen([WINESERVER, "-f", "-d2"], env=world.desktop.env, stderr=out)

    def stop() -> None:
        subprocess.run([WINESERVER, "-k"], env=world.desktop.env, timeout=WINE_COMMAND_SECONDS, check=False)
        end_process(server)

    world.cleanups.append(stop)
    world.wait(30, "the traced wineserver to listen", lambda: Path(f"/proc/{server.pid}/cwd/socket").exists())


def program_requests(trace: bytes, start: int, unix_pid: int) -> Counter:
    """The requests of the program's threads after byte `start` of the
    trace, by name. Its threads are those whose start the server answered
    with its process id; the first one names the Unix process."""
    counts: Counter = Counter()
    first_threads, owner, program, offset = set(), {}, None, 0
    for raw in trace.splitlines(keepends=True):
        offset += len(raw)
        words = raw.decode(errors="replace").split()
        if len(words) < 2:
            continue
        thread, request = words[0], words[1]
        line = " ".join(words)
        if request.startswith("init_first_thread(") and f"unix_pid={unix_pid}," in line:
            first_threads.add(thread)
        if re.match(r"init_(first_)?thread\(\)", request) and (pid := re.search(r"pid=[0-9a-f]+", line)):
            if thread in first_threads:
                program = pid.group()
            owner[thread] = pid.group()
        name = re.match(r"[a-z_]+\(", request)
        if offset > start and not request.endswith("()") and name and program and owner.get(thread) == program:
            counts[name.group()[:-1]] += 1
    return counts


def summary(counts: Counter, seconds: float) -> list[str]:
    total = sum(counts.values())
    return [f"requests {total}, {total / seconds:.1f} a second",
            *(f"{n:8d}  {100 * n / total:5.1f} %  {name}" for name, n in counts.most_common())]


def run(bench: Bench, world: World) -> None:
    trace = world.dir / "wineserver-trace.txt"
    trace_server(world, trace)
    seconds = bench.full_or_quick(int(os.environ.get("SERVER_REQUESTS_SECONDS", "20")), 5)
    settings = world.gemwright.make_settings(world.facts.settings_file_name, world.facts.default_speed)
    programs = {"gemwright": world.build.gemwright}
    if compared := compared_build():
        programs["gemwright-compared"] = compared / "gemwright.exe"
    for name, program in programs.items():
        world.gemwright.program = program
        world.game.start(1, "on")
        world.gemwright.start(settings)
        world.gemwright.start_play()
        time.sleep(WARM_UP_SECONDS)
        before = world.game.summary()
        start = trace.stat().st_size
        time.sleep(seconds)
        end = trace.stat().st_size
        moves = world.game.summary().moves - before.moves
        counts = program_requests(trace.read_bytes()[:end], start, world.gemwright.pid)
        world.check(bool(counts), f"no request of {name}'s threads in the trace")
        lines = summary(counts, seconds)
        table = world.dir / f"requests-{name}.txt"
        table.write_text("\n".join(lines) + "\n")
        bench.report(f"{name}: wineserver requests a second", f"{sum(counts.values()) / seconds:.1f}",
                     f"{sum(counts.values())} in {seconds}s, {moves} moves; by request: {table}")
        print("\n".join(lines[1:SHOWN_REQUESTS + 1]), flush=True)
        world.gemwright.close()
        world.game.close()
