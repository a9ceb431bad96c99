"""Origin search: gemwright-inspect finding the game in a 3840 x 2160
screenshot without --origin. First the search alone (the native build's
origin_search_benchmark), pinned to one core, medians of 10 repetitions;
then the whole command on each of that benchmark's pictures written as a
bitmap file: its processor time and peak resident set (GNU time), beside
the same file read with --origin 0,0, which skips the search. Targets: at
most 1 s of processor time, and a peak of at most twice the picture's
pixels, 4 bytes each."""
from __future__ import annotations

import subprocess
import sys
from pathlib import Path

from gemwright_harness.bitmap import Bitmap

from .bench import Bench
from .native import medians
from .process_use import GNU_TIME, run_timed

CPU_TARGET_SECONDS = 1


def warn(message: str) -> None:
    print(f"  {message}", file=sys.stderr, flush=True)


def run(bench: Bench, native: Path) -> None:
    program = native / "benchmarks" / "origin_search_benchmark"
    for median in medians(bench, program, 10, "ms"):
        if median.cpu > CPU_TARGET_SECONDS * 1000:
            warn(f"{median.name} took more than {CPU_TARGET_SECONDS} s")
        bench.report(f"{median.name} (median, ms)", f"{median.real:.1f}", f"processor time {median.cpu:.1f} ms")
    if not GNU_TIME.exists():
        if not bench.quick:
            raise bench.fail(f"the peak memory needs GNU time ({GNU_TIME}, Debian package time)")
        print("  no /usr/bin/time: the whole command is not measured")
        return
    names = subprocess.run([program, "--list-pictures"], capture_output=True, text=True, check=True).stdout.split()
    picture = bench.folder / "picture.bmp"
    try:
        for name in names[:2] if bench.quick else names:
            whole_command(bench, native, program, name, picture)
    finally:
        picture.unlink(missing_ok=True)


def whole_command(bench: Bench, native: Path, program: Path, name: str, picture: Path) -> None:
    if subprocess.run([program, "--write-picture", name, picture], check=False).returncode:
        raise bench.fail(f"no picture {name}")
    inspect = [native / "tools" / "inspect" / "gemwright-inspect", picture]
    times = bench.folder / "inspect.time"
    given = run_timed([*inspect, "--origin", "0,0"], Path("/dev/null"), times)
    searched = run_timed(inspect, Path("/dev/null"), times)
    bench.report(f"{name}: whole command, peak (kB)", searched.peak_kb,
                 f"{searched.cpu_seconds:.2f} s processor time, status {searched.status}; "
                 f"--origin 0,0: {given.peak_kb} kB, {given.cpu_seconds:.2f} s")
    if bench.quick:
        return
    bitmap = Bitmap.read(picture)
    limit_kb = 2 * bitmap.width * bitmap.height * 4 // 1024
    if searched.peak_kb > limit_kb:
        warn(f"{name}: peak over {limit_kb} kB")
    if searched.cpu_seconds > CPU_TARGET_SECONDS:
        warn(f"{name} took more than {CPU_TARGET_SECONDS} s")
