"""One benchmark's run: how long it measures, where its files go, and its
figures, each shown and kept as a line of results.txt."""
from __future__ import annotations

import os
from dataclasses import dataclass
from pathlib import Path
from typing import TypeVar

T = TypeVar("T")


class BenchmarkFailed(RuntimeError):
    """A benchmark could not measure, or its figure missed a limit it must keep."""


def results_file(work: Path) -> Path:
    return work / "results.txt"


@dataclass(frozen=True)
class Bench:
    name: str
    quick: bool  # a few seconds a measurement, only to show that it runs
    work: Path  # results.txt, and a folder a benchmark

    @property
    def results(self) -> Path:
        return results_file(self.work)

    @property
    def folder(self) -> Path:
        """The native benchmarks' files (a Windows one's world has its own)."""
        folder = self.work / self.name
        folder.mkdir(parents=True, exist_ok=True)
        return folder

    def full_or_quick(self, full: T, quick: T) -> T:
        """How long (or how much) to measure."""
        return quick if self.quick else full

    def fail(self, message: str) -> BenchmarkFailed:
        """The failure to raise: `raise bench.fail(...)`."""
        return BenchmarkFailed(f"[{self.name}] {message}")

    def report(self, figure: str, value: object, note: str = "") -> None:
        print(f"  {figure:<44} {value!s:>12}  {note}", flush=True)
        with open(self.results, "a", encoding="utf-8") as results:
            results.write(f"{self.name}\t{figure}\t{value}\t{note}\n")


def compared_build() -> Path | None:
    """Another Windows build to measure beside ours: BENCH_COMPARE_BUILD."""
    folder = os.environ.get("BENCH_COMPARE_BUILD")
    return Path(folder) if folder else None
