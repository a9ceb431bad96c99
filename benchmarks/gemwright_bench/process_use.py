"""What processes use, read from /proc while they run (processor time and
resident memory) and from GNU time once a command has ended (its peak)."""
from __future__ import annotations

import os
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Sequence

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
GNU_TIME = Path("/usr/bin/time")


def cpu_ticks(pid: int) -> int:
    """Processor time (user + system, all threads) so far, in clock ticks."""
    stat = Path(f"/proc/{pid}/stat").read_text()
    fields = stat[stat.rindex(")") + 2:].split()
    return int(fields[11]) + int(fields[12])


def cpu_nanoseconds(pid: int) -> int:
    """The same as the scheduler measures it: exact where the ticks only sample."""
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, IndexError):
            pass  # a thread that ended meanwhile
    return total


def memory_kib(pid: int, field: str) -> int:
    """A field of /proc/PID/status in kB: VmHWM (peak resident), VmRSS, RssAnon, RssFile."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        name, _, value = line.partition(":")
        if name == field:
            return int(value.split()[0])
    raise KeyError(f"no {field} in /proc/{pid}/status")


def wineserver_pid(prefix: str) -> int:
    """The wineserver of the Wine prefix."""
    for proc in Path("/proc").iterdir():
        try:
            if proc.name.isdigit() and (proc / "comm").read_text().strip() in ("wineserver64", "wineserver"):
                if f"WINEPREFIX={prefix}".encode() in (proc / "environ").read_bytes().split(b"\0"):
                    return int(proc.name)
        except OSError:
            continue  # gone, or not ours to read
    raise LookupError(f"no wineserver for {prefix}")


def percent(ticks: int, seconds: float) -> str:
    """Processor time as a share of one core, in %."""
    return f"{100 * ticks / CLOCK_TICKS / seconds:.3f}"


def percent_ns(nanoseconds: int, seconds: float) -> str:
    return f"{100 * nanoseconds / 1e9 / seconds:.3f}"


@dataclass(frozen=True)
class CpuUse:
    """The processor time each of some processes used over a stretch of time."""
    ticks: list[int]
    nanoseconds: list[int]
    seconds: float  # wall time, to 1/100 s

    def percent(self, i: int) -> str:
        return percent(self.ticks[i], self.seconds)

    def note(self, i: int) -> str:
        """How the figure of the i-th process came about."""
        return (f"{self.ticks[i]} ticks of 1/{CLOCK_TICKS} s in {self.seconds:.2f}s; "
                f"scheduler: {percent_ns(self.nanoseconds[i], self.seconds)} %")


def measure_cpu(seconds: float, *pids: int) -> CpuUse:
    """Lets `seconds` pass (the measurement itself) and returns what each process used meanwhile."""
    start = time.monotonic()
    ticks = [cpu_ticks(pid) for pid in pids]
    nanoseconds = [cpu_nanoseconds(pid) for pid in pids]
    time.sleep(seconds)
    ticks = [cpu_ticks(pid) - before for pid, before in zip(pids, ticks)]
    nanoseconds = [cpu_nanoseconds(pid) - before for pid, before in zip(pids, nanoseconds)]
    return CpuUse(ticks, nanoseconds, round(time.monotonic() - start, 2))


@dataclass(frozen=True)
class Timed:
    """A command run to its end under GNU time."""
    status: int
    peak_kb: int
    cpu_seconds: float  # user + system
    elapsed: str  # [hours:]minutes:seconds
    stderr: str


def run_timed(command: Sequence[object], stdout: Path, times: Path) -> Timed:
    """Runs the command under GNU time; its standard output goes to `stdout`."""
    with open(stdout, "wb") as out:
        run = subprocess.run([GNU_TIME, "-f", "%M %U %S %E", "-o", times, *(str(part) for part in command)],
                             stdout=out, stderr=subprocess.PIPE, check=False)
    # After a failure GNU time writes the status on a line of its own first.
    peak, user, system, elapsed = times.read_text().splitlines()[-1].split()
    return Timed(run.returncode, int(peak), float(user) + float(system), elapsed,
                 run.stderr.decode(errors="replace"))
