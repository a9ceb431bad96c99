"""The harness outside pytest, for the commands built on it (the play
command, the benchmarks, the release check): a Wine session and a world in
it that close whatever happens, and a failure said in one line."""
from __future__ import annotations

import contextlib
import os
import sys
from pathlib import Path
from typing import Callable, Iterator

from .builds import Build, BuildError
from .facts import Facts
from .failure import CheckFailure
from .probe import ProbeError
from .wine import SCREEN_HEIGHT, SCREEN_WIDTH, SessionError, WineSession, start_session
from .world import World

# What stops a command with a message of its own; anything else is a fault
# of the command, shown with its traceback.
FAILURES = (CheckFailure, BuildError, SessionError, ProbeError)


def screen_size(text: str) -> tuple[int, int]:
    """A screen size written WIDTHxHEIGHT, as Xvfb takes it."""
    width, _, height = text.partition("x")
    if not (width.isdigit() and height.isdigit()):
        raise ValueError(f"not a screen size: {text!r}")
    return int(width), int(height)


def default_screen() -> tuple[int, int]:
    """The virtual display's size: SCREEN_SIZE, else the tests' own."""
    size = os.environ.get("SCREEN_SIZE")
    return screen_size(size) if size else (SCREEN_WIDTH, SCREEN_HEIGHT)


@contextlib.contextmanager
def wine_session(size: tuple[int, int] | None = None, display: str | None = None) -> Iterator[WineSession]:
    """A session for the command alone; its boot log is kept only when it
    could not boot, which the error names."""
    session = start_session(size or default_screen(), display)
    try:
        yield session
    finally:
        session.stop()
        session.boot_log.unlink(missing_ok=True)


@contextlib.contextmanager
def world_in(name: str, build: Build, session: WineSession, work: Path) -> Iterator[World]:
    """A world in `session` whose folder is work/name; what it opened is
    closed at the end."""
    opened = World(name, Facts.of_build(build.folder), build, session.environment(), work)
    try:
        yield opened
    finally:
        opened.end()


def run_command(main: Callable[[], int | None]) -> int:
    """Runs a command's main; its exit status (main's own, if it gives one)."""
    try:
        return main() or 0
    except FAILURES as failure:
        print(f"FAIL {failure}", file=sys.stderr, flush=True)
        return 1
