"""Gemwright in a world, driven as its user drives it: a folder of its own
with a settings file, its window, menus, labels and message boxes, play
started and stopped, the Speed edited with the scroll bar; its status line
followed (status.StatusWatch)."""
from __future__ import annotations

import os
import shutil
import subprocess
import time
from pathlib import Path
from typing import TYPE_CHECKING

from .desktop import WINDOW_WAIT_MS
from .facts import Facts
from .probe import unescape
from .status import StatusWatch
from .waiting import WaitTimeout, end_process, wait_until

if TYPE_CHECKING:
    from .world import World

MENU_SECONDS = 30  # for a menu's choice to show in the window
MOVES_SECONDS = 60  # for a few whole moves, at any Speed


def make_settings(path: Path, facts: Facts, speed: int, frequency: int, duration: int) -> bytes:
    """A settings file of random bytes holding those three settings."""
    data = bytearray(os.urandom(facts.settings_file_length))
    data[facts.speed_offset] = speed
    data[facts.frequency_offset] = frequency
    data[facts.duration_offset] = duration
    path.write_bytes(bytes(data))
    return bytes(data)


def process_state(pid: int) -> str:
    """What Linux says a process is doing, as read when the text is made."""
    try:
        fields = Path(f"/proc/{pid}/status").read_text().splitlines()
    except OSError:
        return "gone"
    return ", ".join(line.split(":", 1)[1].strip() for line in fields if line.startswith(("State:", "Threads:")))


class Gemwright:
    def __init__(self, world: World) -> None:
        self.world = world
        self.desktop = world.desktop
        self.facts = world.facts
        self.title = world.facts.main_caption
        # The program copied into its folder: the build's, unless a command
        # puts another in its place (another build's, the release's).
        self.program = world.build.gemwright
        self.folder = world.dir / "gemwright"
        self.process: subprocess.Popen | None = None

    # --- its folder and its window -------------------------------------------------

    @property
    def settings_path(self) -> Path:
        return self.folder / self.facts.settings_file_name

    def make_settings(self, name: str, speed: int, frequency: int = 0, duration: int = 0) -> Path:
        """A settings file with those settings in the world's folder, to give Gemwright."""
        path = self.world.dir / name
        make_settings(path, self.facts, speed, frequency, duration)
        return path

    def prepare_folder(self, settings: Path | None = None) -> None:
        """A fresh folder with gemwright.exe, and that settings file beside it."""
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        shutil.copy(self.program, self.folder / "gemwright.exe")
        if settings is not None:
            shutil.copy(settings, self.settings_path)

    def start(self, settings: Path | None = None) -> None:
        """Gemwright in a fresh folder with that settings file, ready to play."""
        self.prepare_folder(settings)
        self.launch()

    def launch(self) -> None:
        """The gemwright.exe of its folder, ready to play."""
        self.run()
        self.ready()

    def run(self) -> subprocess.Popen:
        """Starts the gemwright.exe of its folder and waits for its window."""
        self.world.check(self.desktop.ask("wait-gone", self.title, WINDOW_WAIT_MS).ok,
                         "a Gemwright from before is still open")
        self.process = self.desktop.start(["./gemwright.exe"], "gemwright.log", cwd=self.folder)
        self.desktop.do("Gemwright's window did not appear", "wait-window", self.title, WINDOW_WAIT_MS)
        return self.process

    def ready(self) -> None:
        reply = self.desktop.ask("wait-label", self.title, "lblInfo", self.facts.statuses["ready"], WINDOW_WAIT_MS)
        self.world.check(reply.ok, f"Gemwright did not become ready: {reply.output.strip()}")

    def running(self) -> bool:
        return self.process is not None and self.process.poll() is None

    def close(self) -> None:
        self.desktop.do("no Gemwright to close", "close", self.title)
        self.desktop.do("Gemwright did not close", "wait-gone", self.title, WINDOW_WAIT_MS)
        if self.process is not None:
            end_process(self.process)

    def expect_message(self, title: str) -> str:
        """Waits for that message box, presses OK; its text."""
        text = self.desktop.do(f"no message box \"{title}\"", "message-box", title, WINDOW_WAIT_MS)
        self.desktop.do(f"could not press OK in \"{title}\"", "press-ok", title)
        return unescape(text.rstrip("\n"))

    def no_message(self) -> bool:
        """True when no message box of Gemwright's is open."""
        return not self.desktop.ask("message-box", self.title, 0).ok

    @property
    def pid(self) -> int:
        """The process id of its Wine process, which runs."""
        if self.process is None:
            raise self.world.fail("Gemwright was not started")
        return self.process.pid

    # --- its labels -------------------------------------------------------------------

    def label_text(self, label: str) -> str:
        for line in self.desktop.do("no labels", "label-texts", self.title).splitlines():
            name, _, text = line.partition("\t")
            if name == label:
                return unescape(text)
        raise self.world.fail(f"no label {label}")

    def expect_label(self, label: str, text: str, seconds: float = 30) -> None:
        reply = self.desktop.ask("wait-label", self.title, label, text, int(seconds * 1000))
        if not reply.ok:
            raise self.world.fail(f"{label} never showed \"{text}\" ({reply.output.strip()})")

    def watch_status(self) -> StatusWatch:
        """Follows every text Gemwright writes into lblInfo, from now on the world's status."""
        process = self.desktop.spawn("watch-label", self.title, "lblInfo")
        status = StatusWatch(self.world, process, self.world.dir / "status.log")
        self.world.status = status

        def first_text() -> bool:
            ended = process.poll()
            self.world.check(ended is None or status.count() > 0,
                             f"the status watcher ended with status {ended} before its first text")
            return status.count() > 0

        try:
            wait_until(30, "the status watcher's first text", first_text)
        except WaitTimeout as timeout:
            # A slow start and a hang look alike from here; the process's
            # state tells them apart.
            raise self.world.fail(f"{timeout}; its process: {process_state(process.pid)}") from None
        return status

    # --- its menus ----------------------------------------------------------------------

    def menu_items(self) -> list[list[str]]:
        """Each item: its state, then its captions from the menu bar down."""
        return [[unescape(f) for f in line.split("\t")]
                for line in self.desktop.do("no menu", "menu-items", self.title).splitlines()]

    def menu_text(self) -> str:
        return "; ".join(" ".join(item) for item in self.menu_items())

    def start_caption(self) -> str | None:
        """The caption of the start/stop item: "&Start", or the play time."""
        for item in self.menu_items():
            if len(item) == 2 and item[1] not in (self.facts.menu["options"], self.facts.menu["save"]):
                return item[1]
        return None

    def choose(self, *captions: str) -> None:
        """The menu item at that caption path, as a user picks it."""
        reply = self.desktop.ask("click-menu", self.title, *captions)
        if not reply.ok:
            raise self.world.fail(f"could not choose {' > '.join(captions)}: {reply.output.strip()} "
                                  f"({self.menu_text()})")

    def start_play(self) -> None:
        self.choose(self.facts.menu["start"])
        self.world.wait(MENU_SECONDS, "play to start (the caption of the start item)",
                        lambda: self.start_caption() != self.facts.menu["start"])

    def stop_play(self) -> None:
        """Stops play with the start/stop item, whose caption is the play
        time: it changes every second, so a click that looked for the caption
        just read may miss it; it is tried again until one lands."""
        start = self.facts.menu["start"]
        deadline = time.monotonic() + MENU_SECONDS
        while (caption := self.start_caption()) != start:
            if caption is not None and self.desktop.ask("click-menu", self.title, caption).ok:
                break
            self.world.check(time.monotonic() < deadline,
                             f"no click on the Stop item (caption \"{caption}\") landed in {MENU_SECONDS} s")
        self.world.wait(MENU_SECONDS, f"play to stop (caption \"{start}\")", lambda: self.start_caption() == start)

    # --- the Speed ------------------------------------------------------------------------

    def expect_speed_item(self, speed: int) -> None:
        wanted = self.facts.setting_caption(self.facts.speed_name, speed)
        if not any(item[-1] == wanted for item in self.menu_items()):
            raise self.world.fail(f"the Speed item does not read \"{wanted}\": {self.menu_text()}")

    def edit_speed(self, old: int, new: int) -> None:
        """Opens the Speed editor, which must show `old`, and drags the scroll bar to `new`."""
        self.choose(self.facts.menu["options"], self.facts.menu["game"],
                    self.facts.setting_caption(self.facts.speed_name, old))
        self.expect_label("lblOption", self.facts.speed_name)
        self.expect_label("lblInfo", str(old))
        # The editor shows its value a moment before its scroll bar is shown
        # and enabled; until then the probe moves nothing and says so.
        replies = []

        def scrolled() -> bool:
            replies.append(self.desktop.ask("scroll", self.title, new))
            return replies[-1].ok

        try:
            wait_until(MENU_SECONDS, "the scroll bar", scrolled)
        except WaitTimeout:
            raise self.world.fail(f"could not move the scroll bar: {replies[-1].output.strip()}") from None
        self.expect_label("lblInfo", str(new))

    def play_swaps(self, count: int) -> list[int]:
        """Plays until `count` whole swaps were made, then stops; their lengths
        in ms, from each swap's status text to the next move's."""
        status = self.world.status_watched()
        line = status.count()
        self.start_play()
        self.world.wait(MOVES_SECONDS, f"{count} whole swaps", lambda: len(status.swap_gaps(line)) >= count)
        gaps = status.swap_gaps(line)
        self.stop_play()
        return gaps

    def expect_play_at(self, speed: int, faster: int, what: str) -> None:
        """Two whole swaps at Speed `speed`: neither quicker than a swap at
        that Speed can be, which a swap at Speed `faster` never takes."""
        least = self.facts.swap_ms(speed)[0]
        self.world.check(least > self.facts.swap_ms(faster)[1] + self.facts.play_tick_ms,
                         f"a swap at Speed {faster} can take as long as one at Speed {speed}: the two cannot be told")
        gaps = self.play_swaps(2)
        self.world.check(min(gaps) >= least, f"a swap {what} took only {min(gaps)} ms, less than the {least} ms "
                                             f"a swap at Speed {speed} takes")
        self.world.note(f"{what}: swaps of {gaps} ms, at least {least} ms at Speed {speed}")
