"""Waiting: for a condition, which each wait asks afresh every time it
polls; for a line from a process; for a process to end. Every wait has a
time limit."""
from __future__ import annotations

import os
import select
import subprocess
import time
from typing import Callable, TypeVar

T = TypeVar("T")

POLL_SECONDS = 0.2
# A Wine process told to end (its input or its window closed) has ended by
# this time, also on a busy machine; one that has not is killed.
END_SECONDS = 10


class WaitTimeout(Exception):
    """The condition did not come about in time."""


def wait_until(seconds: float, what: str, condition: Callable[[], T | None]) -> T:
    """Calls `condition` until it returns something true, and returns that.
    Raises WaitTimeout naming `what` after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"waited {seconds:g} s for {what}")
        time.sleep(POLL_SECONDS)


def read_line(process: subprocess.Popen, seconds: float, what: str) -> str:
    """The next line the process prints, without its line end ("" when its
    output ends first). Read byte by byte, so that no line waits in a buffer
    that `select` cannot see. Raises WaitTimeout naming `what` after `seconds`."""
    assert process.stdout is not None
    fd = process.stdout.fileno()
    deadline = time.monotonic() + seconds
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], max(deadline - time.monotonic(), 0))
        if not ready:
            raise WaitTimeout(f"waited {seconds:g} s for {what}")
        byte = os.read(fd, 1)
        if not byte:
            break
        line += byte
    return line.decode(errors="replace").strip()


def end_process(process: subprocess.Popen, grace_seconds: float = END_SECONDS) -> int:
    """Gives a process of ours time to end by itself, then kills it; its status."""
    try:
        return process.wait(timeout=grace_seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait(timeout=grace_seconds)


def now_ms() -> int:
    return time.monotonic_ns() // 1_000_000


class Observed:
    """A stretch of time in which the programs are left alone, measured."""

    def __init__(self, seconds: float) -> None:
        started = now_ms()
        time.sleep(seconds)  # the length of the observation, not a wait for anything
        self.ms = now_ms() - started
