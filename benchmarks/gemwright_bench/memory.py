"""Memory on a 3840 x 2160 screen: the peak resident set (VmHWM, what
Windows calls the peak working set) of gemwright.exe's Wine process after
two minutes of play at the top Speed against the practice game with its
dialogues, beside bare-window.exe, the main window alone, which is Wine's
and the window's share; the difference is the program's own. Then the peak
after the Picture command, which copies the whole desktop into a bitmap
file."""
from __future__ import annotations

import time

from gemwright_harness.world import World

from .bench import Bench
from .on_wine import close_bare_window, start_bare_window
from .process_use import memory_kib

PICTURE_WAIT_MS = 60000  # a copy of a 4K desktop into a file, under Wine


def memory(bench: Bench, name: str, pid: int) -> int:
    """Reports the process's peak and present resident set, private and
    mapped from files; the peak."""
    peak = memory_kib(pid, "VmHWM")
    bench.report(f"{name}: peak resident (kB)", peak,
                 f"now {memory_kib(pid, 'VmRSS')} kB: {memory_kib(pid, 'RssAnon')} kB private, "
                 f"{memory_kib(pid, 'RssFile')} kB of files")
    return peak


def run(bench: Bench, world: World) -> None:
    seconds = bench.full_or_quick(120, 8)
    baseline = memory(bench, "bare-window, the window alone", start_bare_window(world).pid)
    close_bare_window(world)

    facts = world.facts
    world.game.start(4, "on")
    world.gemwright.start(world.gemwright.make_settings(facts.settings_file_name, facts.max_setting_value))
    world.gemwright.start_play()
    time.sleep(seconds)
    moves = world.game.summary().moves
    world.check(moves > 0, f"no move in {seconds}s")
    peak = memory(bench, f"gemwright after {seconds}s of play ({moves} moves)", world.gemwright.pid)
    bench.report("gemwright's own share of the peak (kB)", peak - baseline, "over bare-window's")
    world.gemwright.stop_play()

    world.gemwright.choose(facts.menu["options"], facts.menu["picture"])
    world.desktop.do("no message box after the Picture command", "press-ok", facts.picture_title, PICTURE_WAIT_MS)
    memory(bench, "gemwright after a Picture", world.gemwright.pid)
    world.gemwright.close()
