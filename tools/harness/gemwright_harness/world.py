"""One test's or command's world: its folder, its steps and checks, its
desktop (desktop.Desktop), the practice game (game.PracticeGame) and
Gemwright (gemwright.Gemwright) it drives there, Gemwright's status line
once watched (status.StatusWatch), and what it closes at the end, whatever
happened. Every wait is for a condition, with a time limit that fits it;
showing or hiding a window can take seconds under Wine without a window
manager."""
from __future__ import annotations

import shutil
import subprocess
from pathlib import Path
from typing import Callable, TypeVar

from .builds import Build
from .desktop import Desktop
from .facts import Facts
from .failure import CheckFailure, Steps
from .game import PracticeGame
from .gemwright import Gemwright
from .status import SHOWN_SECONDS, StatusWatch
from .waiting import Observed, WaitTimeout, end_process, wait_until

T = TypeVar("T")


class World:
    def __init__(self, name: str, facts: Facts, build: Build, env: dict[str, str], work: Path) -> None:
        self.name = name
        self.facts = facts
        self.build = build
        self.dir = work / name
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        self.steps = Steps(name)
        self.processes: list[subprocess.Popen] = []
        self.cleanups: list[Callable[[], None]] = []
        # Where the probe may write a failure's screenshot (the world's
        # folder, unless its programs run as a user who may not write there).
        self.evidence_dir = self.dir
        self.desktop = Desktop(self, env, build.probe)
        self.game = PracticeGame(self)
        self.gemwright = Gemwright(self)
        self.status: StatusWatch | None = None

    # --- steps and checks ---------------------------------------------------------

    def step(self, name: str):
        return self.steps.step(name)

    def fail(self, message: str) -> CheckFailure:
        """The failure to raise: `raise world.fail(...)`."""
        return self.steps.fail(message)

    def check(self, holds: bool, message: str) -> None:
        if not holds:
            raise self.fail(message)

    def note(self, message: str) -> None:
        print(f"  [{self.name}] {message}", flush=True)

    def wait(self, seconds: float, what: str, condition: Callable[[], T | None]) -> T:
        try:
            return wait_until(seconds, what, condition)
        except WaitTimeout as timeout:
            raise self.fail(f"{timeout}; {self.last_statuses()}") from None

    def observe(self, seconds: float) -> Observed:
        return Observed(seconds)

    def last_statuses(self, count: int = 8) -> str:
        return self.status.last(count) if self.status else "no status texts watched"

    def status_watched(self) -> StatusWatch:
        """Gemwright's status line, which the world must watch by now."""
        if self.status is None:
            raise self.fail("Gemwright's status line is not watched (gemwright.watch_status())")
        return self.status

    # --- the practice game and Gemwright together ------------------------------------

    def play_to_first_move(self, seed: int, speed: int) -> StatusWatch:
        """The practice game (dialogues off) with that seed, Gemwright with a
        settings file at that Speed, its status watched, playing until the
        first move is shown."""
        settings = self.gemwright.make_settings(self.facts.settings_file_name, speed)
        self.game.start(seed, "off")
        self.gemwright.start(settings)
        status = self.gemwright.watch_status()
        self.gemwright.start_play()
        status.expect_after(0, self.facts.move_text, SHOWN_SECONDS, "a first move")
        return status

    def expect_waiting(self, text: str, seconds: float) -> tuple[int, int, Observed]:
        """Play waits with that status text: it is shown, and for `seconds`
        after it no click lands and no other text comes. The text's line in
        the status watch, the game's clicks, the stretch observed."""
        status = self.status_watched()
        line = status.expect_shown(text)
        before = self.game.summary().clicks
        observed = self.observe(seconds)
        after = self.game.summary().clicks
        self.check(after == before, f"{after - before} clicks landed while the status was \"{text}\"")
        late = status.texts_after(line)
        self.check(not late, f"status texts while waiting with \"{text}\": {'|'.join(late)}")
        return line, after, observed

    # --- the end --------------------------------------------------------------------------

    def keep_evidence(self) -> str:
        """The screen and the windows as they stand, kept in the world's
        folder; what was kept, to append to the failure."""
        picture = self.evidence_dir / "failure-screen.png"
        reply = self.desktop.ask("screenshot", self.desktop.winpath(picture))
        if reply.ok and picture.parent != self.dir:
            picture = Path(shutil.move(picture, self.dir / picture.name))
        lines = [f"the whole screen: {picture}" if reply.ok else f"no screenshot: {reply.output.strip()}"]
        for title in (self.game.title, self.gemwright.title):
            rect = self.desktop.ask("window-rect", title)
            lines.append(f"\"{title}\" window: {rect.output.strip() if rect.ok else 'none'}")
        render = self.desktop.ask("child-rect", self.game.title, self.facts.render_area_class)
        lines.append(f"render area: {render.output.strip() if render.ok else 'none'}")
        lines.append(self.last_statuses(20))
        (self.dir / "failure-windows.txt").write_text("\n".join(lines[1:]) + "\n")
        lines.insert(1, f"rectangles (left top right bottom), also in {self.dir / 'failure-windows.txt'}:")
        return "\n".join(lines)

    def end(self) -> None:
        """Closes what the world opened: windows as a user closes them, then
        any process of its own that is still there."""
        self.desktop.release_held()
        titles = (str(self.facts.probe["cover_title"]), self.game.title, self.gemwright.title)
        try:
            for title in titles:
                self.desktop.ask("close", title)
            for title in titles:
                self.desktop.ask("wait-gone", title, 10000)
        except Exception as error:  # the probe itself failed; the processes are ended below
            self.note(f"closing the windows: {error}")
        self.desktop.close()
        for process in self.processes:
            end_process(process)
        for cleanup in reversed(self.cleanups):
            cleanup()
