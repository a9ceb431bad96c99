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

from gemwright_harness.harness import E2E

from .bench import Bench, compared_build
from .on_wine import START_UP_SECONDS, close_bare_window, server_pid, start_bare_window
from .process_use import measure_cpu, percent_ns


def measure(bench: Bench, e2e: E2E, name: str, pid: int) -> None:
    """The process's and the wineserver's share of a core."""
    use = measure_cpu(bench.full_or_quick(60, 5), pid, server_pid(e2e))
    bench.report(f"{name} (% of a core)", use.percent(0),
                 f"{use.note(0)}; wineserver {percent_ns(use.nanoseconds[1], use.seconds)} %")


def bare_window(bench: Bench, e2e: E2E, name: str, *args: str) -> None:
    measure(bench, e2e, name, start_bare_window(e2e, *args).pid)
    close_bare_window(e2e)


def gemwright_states(bench: Bench, e2e: E2E, name: str) -> None:
    """The program start_gemwright starts, in the three states."""
    statuses = e2e.facts.statuses
    e2e.start_gemwright(e2e.make_settings(e2e.facts.settings_file_name, e2e.facts.default_speed))
    time.sleep(START_UP_SECONDS)
    measure(bench, e2e, f"{name} ready, never started", e2e.gemwright.pid)
    e2e.start_play()
    e2e.expect_label("lblInfo", statuses["game_not_found"])
    measure(bench, e2e, f"{name} playing, game not found", e2e.gemwright.pid)
    e2e.stop_play()
    e2e.expect_label("lblInfo", statuses["paused"])
    measure(bench, e2e, f"{name} stopped after play", e2e.gemwright.pid)
    e2e.close_gemwright()


def run(bench: Bench, e2e: E2E) -> None:
    bare_window(bench, e2e, "bare-window, the window alone")
    bare_window(bench, e2e, "bare-window with the three play timers", "--timers")
    gemwright_states(bench, e2e, "gemwright")
    if compared := compared_build():
        e2e.gemwright_program = compared / "gemwright.exe"
        gemwright_states(bench, e2e, "gemwright-compared")
