"""Memory growth: memory_growth (native) plays two simulated hours on the
in-memory desktop with every heap allocation of the program counted; the
second hour may leave no more allocations outstanding than the first."""
from __future__ import annotations

import subprocess
from pathlib import Path

from .bench import Bench

SPANS = ("warm-up", "second")


def span_counts(lines: list[str], span: str) -> dict[str, str]:
    """The KEY=VALUE counts of a span's line: "second   made=... outstanding=...\""""
    for line in lines:
        name, *pairs = line.split()
        if name == span and pairs:
            return dict(pair.partition("=")[::2] for pair in pairs)
    return {}


def run(bench: Bench, native: Path) -> None:
    minutes = bench.full_or_quick(60, 1)
    program = subprocess.run([native / "benchmarks" / "memory_growth", str(minutes)], stdout=subprocess.PIPE,
                             check=False)
    output = program.stdout.decode(errors="replace")
    (bench.folder / "memory-growth.txt").write_text(output)
    print(output, end="", flush=True)
    for span in SPANS:
        counts = span_counts(output.splitlines(), span)
        if "outstanding" not in counts:
            raise bench.fail(f"memory_growth printed no counts of the {span} span")
        bench.report(f"{span} span: allocations outstanding at its end", counts["outstanding"],
                     f"{counts['outstanding_bytes']} bytes; at most {counts['most_outstanding']} "
                     f"({counts['most_bytes']} bytes); {counts['made']} allocations made; {counts['moves']} moves")
    if program.returncode:
        raise bench.fail("allocations outstanding grew in the second span")
