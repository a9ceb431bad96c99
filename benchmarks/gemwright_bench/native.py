"""Google Benchmark programs of the native build, pinned to one core."""
from __future__ import annotations

import csv
import os
import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path

from .bench import Bench


@dataclass(frozen=True)
class Median:
    name: str
    real: float
    cpu: float
    unit: str


def pinned() -> list[str]:
    """taskset to core 1, when there is a second core to keep it off the first."""
    return ["taskset", "-c", "1"] if shutil.which("taskset") and (os.cpu_count() or 1) > 1 else []


def medians(bench: Bench, program: Path, repetitions: int, unit: str) -> list[Median]:
    """Runs the program `repetitions` times (twice, briefly, in the quick
    mode); each benchmark's median, which must be in `unit`."""
    options = (["--benchmark_min_time=0.01", "--benchmark_repetitions=2"] if bench.quick
               else [f"--benchmark_repetitions={repetitions}"])
    table = bench.folder / f"{program.name}.csv"
    log = bench.folder / f"{program.name}.log"
    if not program.exists():
        raise bench.fail(f"no {program}: it was not built (is Google Benchmark there?)")
    with open(table, "wb") as out, open(log, "wb") as err:
        status = subprocess.run([*pinned(), program, *options, "--benchmark_report_aggregates_only=true",
                                 "--benchmark_format=csv"], stdout=out, stderr=err, check=False).returncode
    if status:
        raise bench.fail(f"{program.name} failed (status {status}): {log.read_text(errors='replace')}")
    found = [Median(row["name"].removesuffix("_median"), float(row["real_time"]), float(row["cpu_time"]),
                    row["time_unit"])
             for row in csv.DictReader(line for line in table.read_text().splitlines() if line)
             if row["name"].endswith("_median")]
    for median in found:
        if median.unit != unit:
            raise bench.fail(f"{program.name} reported {median.name} in {median.unit}, not {unit}")
    return found
