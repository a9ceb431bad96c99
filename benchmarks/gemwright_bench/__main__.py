"""python3 -m gemwright_bench [--quick] [--native | --windows | NAME...]

Runs the benchmarks (BENCHMARKS.md says what each measures): the native
ones, then those under Wine, each in a Wine session of its own on a virtual
display; with --quick a few seconds a benchmark, only to show that every one
still runs, all under Wine in one session on a 3840 x 2160 display (a fresh
prefix costs more than the quick measurement itself). Builds only what the
chosen benchmarks need. Every figure is printed and kept in
$E2E_WORK/results.txt (default out/bench/), tab-separated: benchmark,
figure, value, note."""
from __future__ import annotations

import contextlib
import os
import sys
import time
import traceback
from pathlib import Path

from gemwright_harness.builds import (WINDOWS_BENCHMARK_PROGRAMS, Build, native_programs, out_folder,
                                      windows_programs)
from gemwright_harness.command import FAILURES, default_screen, run_command, wine_session, world_in
from gemwright_harness.wine import WineSession

from .bench import Bench, BenchmarkFailed, results_file
from .suite import BENCHMARKS, NATIVE_SET, WINDOWS_SET, Native, OnWine

QUICK_SCREEN = (3840, 2160)
USAGE = "usage: scripts/bench/run-all.sh [--quick] [--native | --windows | NAME...]"


def parse(argv: list[str]) -> tuple[bool, list[str]]:
    """Whether quick, and the benchmarks chosen, in the order given."""
    quick = False
    names: list[str] = []
    for arg in argv:
        if arg == "--quick":
            quick = True
        elif arg in ("--native", "--windows"):
            names += NATIVE_SET if arg == "--native" else WINDOWS_SET
        elif arg in BENCHMARKS:
            names.append(arg)
        else:
            print(USAGE if arg.startswith("--") else f"no benchmark \"{arg}\"", file=sys.stderr)
            sys.exit(2)
    return quick, names or [*NATIVE_SET, *WINDOWS_SET]


class Suite:
    def __init__(self, quick: bool, names: list[str]) -> None:
        self.quick = quick
        self.chosen = {name: BENCHMARKS[name] for name in names}
        self.work = Path(os.environ.get("E2E_WORK", out_folder() / "bench"))
        self.native: Path | None = None
        self.windows: Build | None = None
        self.shared: WineSession | None = None  # the quick run's Wine session

    def build(self) -> None:
        native = [b for b in self.chosen.values() if isinstance(b, Native)]
        if native:
            self.native = native_programs(*dict.fromkeys(t for b in native for t in b.targets))
        if any(isinstance(b, OnWine) for b in self.chosen.values()):
            self.windows = Build(windows_programs(*WINDOWS_BENCHMARK_PROGRAMS))

    def run(self) -> int:
        self.work.mkdir(parents=True, exist_ok=True)
        results_file(self.work).unlink(missing_ok=True)
        self.build()
        sharing = self.quick and any(isinstance(b, OnWine) and not b.own_session for b in self.chosen.values())
        with wine_session(QUICK_SCREEN) if sharing else contextlib.nullcontext() as self.shared:
            failed = [name for name, benchmark in self.chosen.items() if not self.timed(name, benchmark)]
        if self.quick:
            print("== quick run: the figures only show that the benchmarks run")
        if failed:
            print(f"== benchmarks: {len(failed)} of {len(self.chosen)} failed: {' '.join(failed)}", file=sys.stderr)
            return 1
        print(f"== benchmarks: all {len(self.chosen)} ran; figures in {results_file(self.work)}")
        return 0

    def timed(self, name: str, benchmark: Native | OnWine) -> bool:
        """Runs one benchmark; whether it succeeded. A failure is shown, and the others run on."""
        started = time.monotonic()
        try:
            if isinstance(benchmark, Native):
                self.run_native(name, benchmark)
            else:
                self.run_on_wine(name, benchmark)
        except (*FAILURES, BenchmarkFailed) as failure:
            print(f"FAIL {failure}", file=sys.stderr, flush=True)
            return False
        except Exception:  # a fault of the benchmark's own code: the others still run
            traceback.print_exc()
            return False
        print(f"   ({time.monotonic() - started:.0f} s)", flush=True)
        return True

    def run_native(self, name: str, benchmark: Native) -> None:
        print(f"== {name}", flush=True)
        assert self.native is not None, "built in build()"
        benchmark.run(Bench(name, self.quick, self.work), self.native)

    def screens(self, benchmark: OnWine) -> list[tuple[int, int]]:
        if self.shared and not benchmark.own_session:
            return [QUICK_SCREEN]
        if os.environ.get("SCREEN_SIZE") or not benchmark.screens:
            return [default_screen()]
        return list(benchmark.screens)

    def run_on_wine(self, name: str, benchmark: OnWine) -> None:
        assert self.windows is not None, "built in build()"
        for width, height in self.screens(benchmark):
            run_name = f"{name}-{width}x{height}" if benchmark.named_by_screen else name
            print(f"== {run_name}", flush=True)
            shared = self.shared if not benchmark.own_session else None
            with contextlib.nullcontext(shared) if shared else wine_session((width, height)) as session, \
                    world_in(run_name, self.windows, session, self.work) as world:
                benchmark.run(Bench(run_name, self.quick, self.work), world)


def main(argv: list[str]) -> int:
    quick, names = parse(argv)
    return run_command(Suite(quick, names).run)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
