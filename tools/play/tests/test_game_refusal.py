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
from typing import cast

import pytest

from gemwright_harness.builds import Build
from gemwright_harness.failure import CheckFailure
from gemwright_harness.facts import Facts
from gemwright_harness.probe import Probe, Reply
from gemwright_harness.world import World

TITLE = "The practice game"
REFUSAL = "practice-game: --seed takes a whole number from 0 to 18446744073709551615"


class StandInProbe:
    """The probe's answers on a desktop where the game's window shows once
    the game has shown it, and no window is left from before."""

    def __init__(self, shown: Path) -> None:
        self.shown = shown

    def call(self, *args: object) -> Reply:
        if args[0] in ("wait-gone", "close"):
            return Reply(0, "")
        if args[0] == "wait-window":
            deadline = time.monotonic() + int(str(args[2])) / 1000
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


def world(tmp_path: Path, game: str) -> World:
    facts = cast(Facts, SimpleNamespace(game_title=TITLE, main_caption="No such window",
                                        probe={"default_wait_ms": 1000, "cover_title": "No cover"}))
    made = World("refusal", facts, Build(tmp_path), {}, tmp_path)
    shown = tmp_path / "shown"
    made.desktop.probe = cast(Probe, StandInProbe(shown))
    program = tmp_path / "game.py"
    program.write_text(textwrap.dedent(GAMES[game]))
    # The loader runs the stand-in, told where to say that its window shows.
    made.desktop.loader = [sys.executable, str(program), str(shown)]
    made.game.program = Path("practice-game.exe")
    return made


def test_a_refusal_is_said_at_once(tmp_path: Path):
    refusing = world(tmp_path, "refuses")
    started = time.monotonic()
    try:
        with pytest.raises(CheckFailure) as failure:
            refusing.game.start(18446744073709551616, "on")
    finally:
        refusing.end()
    said = str(failure.value)
    assert "the practice game ended with status 2 before its window appeared" in said, said
    assert said.endswith(REFUSAL), said
    assert time.monotonic() - started < 10


def test_a_game_that_shows_its_window_starts(tmp_path: Path):
    playing = world(tmp_path, "plays")
    try:
        playing.game.start(1, "on")
    finally:
        playing.end()
