"""The practice game of a world: started with a seed and options, asked for
its summary (its counters, screen and board) and closed as a user closes
it; its window's render area measured."""
from __future__ import annotations

import json
import re
import subprocess
from dataclasses import dataclass, fields
from typing import TYPE_CHECKING

from .desktop import WINDOW_WAIT_MS
from .waiting import end_process

if TYPE_CHECKING:
    from .world import World

SUMMARY_SECONDS = 30  # for the game to write its summary on request


@dataclass(frozen=True)
class Summary:
    """The practice game's counters, screen and board, as its summary file says."""
    seed: int
    clicks: int
    moves: int
    matching_swaps: int
    wasted_swaps: int
    bomb_moves: int
    dialogues_dismissed: int
    stray_clicks: int
    score: int
    level: int
    screen: int
    board: str
    text: str  # the file's line itself, for messages

    @classmethod
    def parse(cls, text: str) -> "Summary":
        values = json.loads(text)
        names = [f.name for f in fields(cls) if f.name != "text"]
        missing = [n for n in names if n not in values]
        if missing:
            raise ValueError(f"no {', '.join(missing)} in the summary {text.strip()}")
        return cls(**{n: values[n] for n in names}, text=text.strip())

    @property
    def unpaired_clicks(self) -> int:
        """Clicks that made no move, dismissed no dialogue and did not stray:
        a move's first click, while its second has not come yet."""
        return self.clicks - 2 * self.moves - self.dialogues_dismissed - self.stray_clicks

    def __str__(self) -> str:
        return self.text


class PracticeGame:
    def __init__(self, world: World) -> None:
        self.world = world
        self.desktop = world.desktop
        self.title = world.facts.game_title
        # The program start() runs: the build's, unless a command puts another
        # in its place (the release's); its summary file.
        self.program = world.build.practice_game
        self.summary_path = world.dir / "game-summary.json"
        self.process: subprocess.Popen | None = None

    def start(self, seed: int, schedule: str, *options: object) -> None:
        """The practice game, its summary file in the world's folder, once its window shows."""
        self.world.check(self.desktop.ask("wait-gone", self.title, WINDOW_WAIT_MS).ok,
                         "a practice game from before is still open")
        self.process = self.desktop.start([self.program, "--seed", seed, "--schedule", schedule,
                                           "--summary", self.desktop.winpath(self.summary_path), *options],
                                          "practice-game.log")
        self.world.wait(WINDOW_WAIT_MS / 1000, "the practice game's window", self._window_or_refusal)

    def _window_or_refusal(self) -> bool:
        """True once the game's window shows. A game that ends without one
        has refused what it was given and said why on standard error: that
        fails at once, in its words."""
        if self.desktop.ask("window-rect", self.title).ok:
            return True
        if self.process is None or self.process.poll() is None:
            return False
        output = self.output()
        said = [line for line in output if line.startswith("practice-game: ")] or output[-3:]
        raise self.world.fail(f"the practice game ended with status {self.process.returncode} before its window "
                              f"appeared: {' | '.join(said)}")

    def output(self) -> list[str]:
        """The lines the practice game and Wine wrote so far."""
        try:
            return (self.world.dir / "practice-game.log").read_text(errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def _summary_written(self) -> Summary | None:
        try:
            text = self.summary_path.read_text()
        except FileNotFoundError:
            return None
        if not re.fullmatch(r"\{.*\}\n?", text):
            return None  # not written whole yet
        return Summary.parse(text)

    def process_state(self) -> str:
        state = "its process runs" if self.process and self.process.poll() is None else "its process has ended"
        return f"{state}; its last output: {' | '.join(self.output()[-3:])}"

    def request(self, name: str) -> None:
        """Posts one of the game's requests (the facts' game_requests) to its window."""
        reply = self.desktop.ask("post-app", self.title, self.world.facts.game_requests[name])
        if not reply.ok:
            raise self.world.fail(f"the practice game is not there to take the {name} request "
                                  f"({self.process_state()})")

    def summary(self) -> Summary:
        """Asks the running game for its summary, as its "Write summary" button does."""
        self.summary_path.unlink(missing_ok=True)
        self.request("summary")
        return self.world.wait(SUMMARY_SECONDS, "the practice game's summary", self._summary_written)

    def close(self) -> Summary:
        """Closes the game as a user does; the summary it writes on exit (the
        one from before is removed first, so that it cannot stand in)."""
        self.summary_path.unlink(missing_ok=True)
        self.desktop.do("no practice game to close", "close", self.title)
        self.desktop.do("the practice game did not close", "wait-gone", self.title, WINDOW_WAIT_MS)
        if self.process is not None:
            end_process(self.process)
        summary = self._summary_written()
        if summary is None:
            raise self.world.fail("the practice game wrote no summary on exit")
        return summary

    @property
    def pid(self) -> int:
        """The process id of its Wine process, which runs."""
        if self.process is None:
            raise self.world.fail("the practice game was not started")
        return self.process.pid

    def render_rect(self) -> list[int]:
        """The rectangle of the game window's render area on the screen."""
        return self.desktop.numbers(4, "render area rectangle", "child-rect", self.title,
                                    self.world.facts.render_area_class)

    def render_area_is(self, width: int, height: int) -> bool:
        reply = self.desktop.ask("child-rect", self.title, self.world.facts.render_area_class)
        if not reply.ok:
            return False
        left, top, right, bottom = (int(n) for n in reply.output.split())
        return right - left == width and bottom - top == height
