"""Processor use while playing: gemwright.exe at the default Speed against
the practice game (no scheduled dialogues) for two minutes, its processor
time (user + system, from /proc of the Wine process) over the wall time;
then the same with gemwright-spin.exe, whose waits spin instead of sleeping.
The wineserver's time is shown beside each: every Win32 call that crosses
processes goes through it. With BENCH_COMPARE_BUILD, that build's
gemwright.exe is measured third, in the same way.

A session as a user plays it: CPU_PLAY_SECONDS of play per measurement,
CPU_PLAY_DIALOGUES=on for the game's scheduled dialogues, CPU_PLAY_PASSES
rounds of the programs taking turns (their figures summed per program),
CPU_PLAY_SPIN=0 without gemwright-spin.exe. CPU_PLAY_LARGE_BLOCKS=1 measures
each program also with Wine's C library keeping large blocks (the
"-kept" figures), which leaves out this machine's cost of fresh pages
(BENCHMARKS.md, the screen copy)."""
from __future__ import annotations

import os
import time
from dataclasses import dataclass
from pathlib import Path

from gemwright_harness.world import World

from .bench import Bench, compared_build
from .on_wine import benchmark_program, server_pid
from .process_use import CpuUse, measure_cpu, percent
from .screen_copy import KEEP_LARGE_BLOCKS


@dataclass
class Totals:
    """One program's figures summed over the passes."""
    program_ticks: int = 0
    server_ticks: int = 0
    moves: int = 0
    seconds: float = 0

    def add(self, use: CpuUse, moves: int) -> None:
        self.program_ticks += use.ticks[0]
        self.server_ticks += use.ticks[1]
        self.moves += moves
        self.seconds += use.seconds


def programs(world: World) -> dict[str, tuple[Path, str]]:
    """The programs measured, by name: each one's file and the C library's tunables it runs with."""
    chosen = {"gemwright": world.build.gemwright}
    if os.environ.get("CPU_PLAY_SPIN", "1") != "0":
        chosen["gemwright-spin"] = benchmark_program(world.build.folder, "gemwright-spin")
    if compared := compared_build():
        chosen["gemwright-compared"] = compared / "gemwright.exe"
    variants = {name: (program, "") for name, program in chosen.items()}
    if os.environ.get("CPU_PLAY_LARGE_BLOCKS") == "1":
        variants |= {f"{name}-kept": (program, KEEP_LARGE_BLOCKS) for name, program in chosen.items()}
    return variants


def start_gemwright(world: World, settings: Path, tunables: str) -> None:
    """Gemwright started with the C library's `tunables`; the programs started after it without."""
    env = world.desktop.env
    before = env.get("GLIBC_TUNABLES")
    env["GLIBC_TUNABLES"] = tunables
    try:
        world.gemwright.start(settings)
    finally:
        if before is None:
            del env["GLIBC_TUNABLES"]
        else:
            env["GLIBC_TUNABLES"] = before


def load_average() -> list[str]:
    return Path("/proc/loadavg").read_text().split()[:3]


def measure_pass(bench: Bench, world: World, name: str, play_pass: int, seconds: int, totals: Totals) -> None:
    """The program playing, once warmed up: its, the wineserver's and the game's processor use."""
    before = world.game.summary()
    use = measure_cpu(seconds, world.gemwright.pid, server_pid(world), world.game.pid)
    moves = world.game.summary().moves - before.moves
    world.check(moves > 0, f"{name} made no move in {seconds}s")
    bench.report(f"{name} processor use (% of a core)", use.percent(0),
                 f"{use.note(0)}; {moves} moves; pass {play_pass}; load average {load_average()[0]}")
    bench.report(f"{name}: wineserver (% of a core)", use.percent(1), use.note(1))
    bench.report(f"{name}: practice game (% of a core)", use.percent(2), use.note(2))
    totals.add(use, moves)


def run(bench: Bench, world: World) -> None:
    seconds = bench.full_or_quick(int(os.environ.get("CPU_PLAY_SECONDS", "120")), 8)
    dialogues = os.environ.get("CPU_PLAY_DIALOGUES", "off")
    passes = int(os.environ.get("CPU_PLAY_PASSES", "1"))
    speed = world.facts.default_speed
    settings = world.gemwright.make_settings(world.facts.settings_file_name, speed)
    chosen = programs(world)
    world.note(f"Speed {speed}, dialogues {dialogues}, {seconds}s a measurement, {passes} pass(es); "
               f"load average {' '.join(load_average())}")
    totals = {name: Totals() for name in chosen}
    for play_pass in range(1, passes + 1):
        for name, (program, tunables) in chosen.items():
            world.gemwright.program = program
            world.game.start(play_pass, dialogues)
            start_gemwright(world, settings, tunables)
            world.gemwright.start_play()
            time.sleep(bench.full_or_quick(10, 3))  # warm-up
            measure_pass(bench, world, name, play_pass, seconds, totals[name])
            world.gemwright.close()
            world.game.close()
    if passes > 1:
        for name, sums in totals.items():
            bench.report(f"{name} over all passes (% of a core)", percent(sums.program_ticks, sums.seconds),
                         f"wineserver {percent(sums.server_ticks, sums.seconds)} %; "
                         f"{sums.moves} moves in {sums.seconds:g}s")
