"""What the benchmarks under Wine share: the benchmark programs of a Windows
build, the bare window, the session's wineserver."""
from __future__ import annotations

import shutil
import subprocess
import time
from pathlib import Path

from gemwright_harness.desktop import WINDOW_WAIT_MS
from gemwright_harness.world import World

from .process_use import wineserver_pid

# A program just started still does its start-up's work for a moment; what
# it uses while idle is measured after that.
START_UP_SECONDS = 2


def benchmark_program(build: Path, name: str) -> Path:
    """One of the Windows build's benchmark programs (benchmarks/win32/)."""
    return build / "benchmarks" / "win32" / f"{name}.exe"


def server_pid(world: World) -> int:
    return wineserver_pid(world.desktop.env["WINEPREFIX"])


def start_bare_window(world: World, *args: str) -> subprocess.Popen:
    """bare-window.exe, the main window alone without the program behind it
    (Wine's and the window's share), once its window is there and started."""
    folder = world.dir / "bare"
    folder.mkdir(exist_ok=True)
    shutil.copy(benchmark_program(world.build.folder, "bare-window"), folder)
    process = world.desktop.start(["./bare-window.exe", *args], "bare-window.log", cwd=folder)
    world.desktop.do("bare-window's window did not appear", "wait-window", world.gemwright.title, WINDOW_WAIT_MS)
    time.sleep(START_UP_SECONDS)
    return process


def close_bare_window(world: World) -> None:
    world.desktop.do("no bare-window to close", "close", world.gemwright.title)
    world.desktop.do("bare-window did not close", "wait-gone", world.gemwright.title, WINDOW_WAIT_MS)
