"""Idle: the processor use of gemwright.exe over a minute in each state in
which it only waits for its timers: ready but never started (no timer
runs), playing with no game to be found (Timer1 looks for the window every
tick, Timer4 polls the Ctrl key, Timer3 shows the play time), and stopped
after play (Timer1 still ticks, doing nothing). Beside them bare-window.exe,
the main window alone, without and with the three timers of play running
(ticks that do nothing), and the wineserver. With BENCH_COMPARE_BUILD, that
build's gemwright.exe is measured after ours, in the same way."""
from __future__ import annotations

import time

from gemwright_harness.world import World

from .bench import Bench, compared_build
from .on_wine import START_UP_SECONDS, close_bare_window, server_pid, start_bare_window
from .process_use import measure_cpu, percent_ns


def measure(bench: Bench, world: World, name: str, pid: int) -> None:
    """The process's and the wineserver's share of a core."""
    use = measure_cpu(bench.full_or_quick(60, 5), pid, server_pid(world))
    bench.report(f"{name} (% of a core)", use.percent(0),
                 f"{use.note(0)}; wineserver {percent_ns(use.nanoseconds[1], use.seconds)} %")


def bare_window(bench: Bench, world: World, name: str, *args: str) -> None:
    measure(bench, world, name, start_bare_window(world, *args).pid)
    close_bare_window(world)


def gemwright_states(bench: Bench, world: World, name: str) -> None:
    """The program start_gemwright starts, in the three states."""
    statuses = world.facts.statuses
    world.gemwright.start(world.gemwright.make_settings(world.facts.settings_file_name, world.facts.default_speed))
    time.sleep(START_UP_SECONDS)
    measure(bench, world, f"{name} ready, never started", world.gemwright.pid)
    world.gemwright.start_play()
    world.gemwright.expect_label("lblInfo", statuses["game_not_found"])
    measure(bench, world, f"{name} playing, game not found", world.gemwright.pid)
    world.gemwright.stop_play()
    world.gemwright.expect_label("lblInfo", statuses["paused"])
    measure(bench, world, f"{name} stopped after play", world.gemwright.pid)
    world.gemwright.close()


def run(bench: Bench, world: World) -> None:
    bare_window(bench, world, "bare-window, the window alone")
    bare_window(bench, world, "bare-window with the three play timers", "--timers")
    gemwright_states(bench, world, "gemwright")
    if compared := compared_build():
        world.gemwright.program = compared / "gemwright.exe"
        gemwright_states(bench, world, "gemwright-compared")
