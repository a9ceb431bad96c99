"""A practice game that refuses what it is given ends at once with its
reason on standard error: the play command (and every end-to-end test) says
that reason as soon as the game has ended, instead of waiting for a window
that will not come. Here the game is a stand-in program and the desktop a
stand-in probe, so that no Wine is needed."""
from __future__ import annotations

import sys
import textwrap
import time
from pathlib import Path
from types import SimpleNamespace

import pytest

from gemwright_harness.failure import E2EFailure
from gemwright_harness.harness import E2E, Build
from gemwright_harness.probe import Reply

TITLE = "The practice game"
REFUSAL = "practice-game: --seed takes a whole number from 0 to 18446744073709551615"


class Desktop:
    """The probe's answers on a desktop where the game's window shows once
    the game has shown it, and no window is left from before."""

    def __init__(self, shown: Path) -> None:
        self.shown = shown

    def call(self, *args: object, timeout_ms: int | None = None) -> Reply:
        if args[0] in ("wait-gone", "close"):
            return Reply(0, "")
        if args[0] == "wait-window":
            deadline = time.monotonic() + int(args[2]) / 1000
            while not self.shown.exists() and time.monotonic() < deadline:
                time.sleep(0.05)
        return Reply(0, "0 0 848 600") if self.shown.exists() else Reply(1, "")

    def close(self) -> None:
        pass


GAMES = {
    # Wine's own words first, then the game's reason, and it ends.
    "refuses": f"""
        import sys
        print("0024:fixme:ver:GetCurrentPackageId stub", file=sys.stderr)
        print({REFUSAL!r}, file=sys.stderr)
        sys.exit(2)
    """,
    # Shows its window, then ends a second later as a user would close it.
    "plays": """
        import pathlib, sys, time
        pathlib.Path(sys.argv[1]).write_text("shown")
        time.sleep(1)
    """,
}


def world(tmp_path: Path, game: str) -> E2E:
    facts = SimpleNamespace(game_title=TITLE, main_caption="No such window")
    e2e = E2E("refusal", facts, Build(tmp_path), {}, tmp_path)
    shown = tmp_path / "shown"
    e2e.probe = Desktop(shown)
    program = tmp_path / "game.py"
    program.write_text(textwrap.dedent(GAMES[game]))
    # The loader runs the stand-in, told where to say that its window shows.
    e2e.loader = [sys.executable, str(program), str(shown)]
    e2e.game_program = "practice-game.exe"
    return e2e


def test_a_refusal_is_said_at_once(tmp_path: Path):
    e2e = world(tmp_path, "refuses")
    started = time.monotonic()
    try:
        with pytest.raises(E2EFailure) as failure:
            e2e.start_game(18446744073709551616, "on")
    finally:
        e2e.end()
    said = str(failure.value)
    assert "the practice game ended with status 2 before its window appeared" in said, said
    assert said.endswith(REFUSAL), said
    assert time.monotonic() - started < 10


def test_a_game_that_shows_its_window_starts(tmp_path: Path):
    e2e = world(tmp_path, "plays")
    try:
        e2e.start_game(1, "on")
    finally:
        e2e.end()
