"""Decision: one board reading plus move search, the native build's
decision_benchmark, pinned to one core; medians of 20 repetitions."""
from __future__ import annotations

from pathlib import Path

from .bench import Bench
from .native import medians


def run(bench: Bench, native: Path) -> None:
    for median in medians(bench, native / "benchmarks" / "decision_benchmark", 20, "ns"):
        bench.report(f"{median.name} (median, µs)", f"{median.real / 1000:.2f}",
                     f"processor time {median.cpu / 1000:.2f} µs")
