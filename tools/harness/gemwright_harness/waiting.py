"""Waiting for a condition: each wait asks afresh every time it polls."""
from __future__ import annotations

import time
from typing import Callable, TypeVar

T = TypeVar("T")

POLL_SECONDS = 0.2


class WaitTimeout(Exception):
    """The condition did not come about in time."""


def wait_until(seconds: float, what: str, condition: Callable[[], T]) -> T:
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


def now_ms() -> int:
    return time.monotonic_ns() // 1_000_000


class Observed:
    """A stretch of time in which the programs are left alone, measured."""

    def __init__(self, seconds: float) -> None:
        started = now_ms()
        time.sleep(seconds)  # the length of the observation, not a wait for anything
        self.ms = now_ms() - started
