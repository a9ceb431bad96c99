"""What the benchmarks under Wine share: the benchmark programs of a Windows
build, the bare window, the session's wineserver."""
from __future__ import annotations

import shutil
import subprocess
import time
from pathlib import Path

from gemwright_harness.harness import E2E, LONG_WAIT_MS

from .process_use import wineserver_pid

# A program just started still does its start-up's work for a moment; what
# it uses while idle is measured after that.
START_UP_SECONDS = 2


def benchmark_program(build: Path, name: str) -> Path:
    """One of the Windows build's benchmark programs (benchmarks/win32/)."""
    return build / "benchmarks" / "win32" / f"{name}.exe"


def server_pid(e2e: E2E) -> int:
    return wineserver_pid(e2e.env["WINEPREFIX"])


def start_bare_window(e2e: E2E, *args: str) -> subprocess.Popen:
    """bare-window.exe, the main window alone without the program behind it
    (Wine's and the window's share), once its window is there and started."""
    folder = e2e.dir / "bare"
    folder.mkdir(exist_ok=True)
    shutil.copy(benchmark_program(e2e.build.folder, "bare-window"), folder)
    process = e2e.start(["./bare-window.exe", *args], "bare-window.log", cwd=folder)
    e2e.do("bare-window's window did not appear", "wait-window", e2e.main_title, LONG_WAIT_MS,
           timeout_ms=LONG_WAIT_MS)
    time.sleep(START_UP_SECONDS)
    return process


def close_bare_window(e2e: E2E) -> None:
    e2e.do("no bare-window to close", "close", e2e.main_title)
    e2e.do("bare-window did not close", "wait-gone", e2e.main_title, LONG_WAIT_MS, timeout_ms=LONG_WAIT_MS)
