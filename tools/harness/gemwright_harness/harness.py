"""One end-to-end test's world: its folder, its probe session, the practice
game and Gemwright it starts, and what it closes at the end, whatever
happened. Every wait is for a condition, with a generous time limit; showing
or hiding a window can take seconds under Wine without a window manager."""
from __future__ import annotations

import json
import os
import re
import select
import shutil
import subprocess
import threading
import time
from dataclasses import dataclass, fields
from pathlib import Path
from typing import Callable, Iterable

from .facts import Facts
from .failure import E2EFailure, Steps
from .probe import Probe, Reply, unescape
from .texts import COVER_TITLE, MOVE_TEXT, SUMMARY_REQUEST, setting_caption
from .waiting import Observed, WaitTimeout, wait_until
from .wine import WINE_LOADER

LONG_WAIT_MS = 30000  # for a window to come or go under Wine
EVIDENCE_WAIT_MS = 10000  # for a failure's screenshot and rectangles


@dataclass(frozen=True)
class Build:
    """The Windows programs of one build folder; gemwright.exe may come from
    elsewhere (a positive control's deliberately broken one)."""
    folder: Path
    gemwright_exe: Path | None = None

    @property
    def gemwright(self) -> Path:
        return self.gemwright_exe or self.folder / "gemwright.exe"

    @property
    def practice_game(self) -> Path:
        return self.folder / "practice_game" / "win32" / "practice-game.exe"

    @property
    def inspect(self) -> Path:
        return self.folder / "tools" / "inspect" / "gemwright-inspect.exe"

    @property
    def probe(self) -> Path:
        return self.folder / "tests" / "platform_win32" / "desktop_probe" / "desktop-probe.exe"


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


def make_settings(path: Path, facts: Facts, speed: int, frequency: int, duration: int) -> bytes:
    """A settings file of random bytes holding those three settings."""
    data = bytearray(os.urandom(facts.settings_file_length))
    data[facts.speed_offset] = speed
    data[facts.frequency_offset] = frequency
    data[facts.duration_offset] = duration
    path.write_bytes(bytes(data))
    return bytes(data)


class StatusWatch:
    """Every text Gemwright writes into a label, as (tick ms, text), read
    from a watch-label process as it comes."""

    def __init__(self, process: subprocess.Popen, log: Path) -> None:
        self.process = process
        self.log = log
        self._lines: list[tuple[int, str]] = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self) -> None:
        with open(self.log, "w", encoding="utf-8") as log:
            for raw in self.process.stdout:
                line = raw.decode("utf-8", errors="replace").rstrip("\n")
                log.write(line + "\n")
                log.flush()
                tick, _, text = line.partition("\t")
                if tick.isdigit():
                    with self._lock:
                        self._lines.append((int(tick), unescape(text)))

    def count(self) -> int:
        with self._lock:
            return len(self._lines)

    def after(self, line: int) -> list[tuple[int, str]]:
        with self._lock:
            return self._lines[line:]

    def latest(self) -> str | None:
        with self._lock:
            return self._lines[-1][1] if self._lines else None

    def texts_after(self, line: int) -> list[str]:
        return [text for _, text in self.after(line)]

    def seen_after(self, line: int, pattern: str | re.Pattern) -> bool:
        return any(re.search(pattern, text) for text in self.texts_after(line))

    def move_gaps(self, line: int) -> list[int]:
        """The ms between successive move texts with nothing in between."""
        gaps, last = [], None
        for tick, text in self.after(line):
            if MOVE_TEXT.search(text):
                if last is not None:
                    gaps.append(tick - last)
                last = tick
            else:
                last = None
        return gaps


class E2E:
    def __init__(self, name: str, facts: Facts, build: Build, env: dict[str, str], work: Path) -> None:
        self.name = name
        self.facts = facts
        self.build = build
        self.env = env
        self.loader: list[str] = [WINE_LOADER]
        self.dir = work / name
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        self.steps = Steps(name)
        self.probe = Probe(build.probe, env, self.dir / "probe.log", self.loader)
        self.processes: list[subprocess.Popen] = []
        self.cleanups: list[Callable[[], None]] = []
        self.status: StatusWatch | None = None
        self.game: subprocess.Popen | None = None
        self.game_summary_path = self.dir / "game-summary.json"
        self.gemwright: subprocess.Popen | None = None
        self.gemwright_folder = self.dir / "gemwright"
        # Where the probe may write a failure's screenshot (the test's folder,
        # unless its programs run as a user who may not write there).
        self.evidence_dir = self.dir
        # The programs start_game and start_gemwright run: the build's, unless
        # a command puts others in their place (another build's, the release's).
        self.game_program = build.practice_game
        self.gemwright_program = build.gemwright
        self.ctrl_held = False
        self.button_held = False

    # --- the test's own frame ------------------------------------------------

    @property
    def game_title(self) -> str:
        return self.facts.game_title

    @property
    def main_title(self) -> str:
        return self.facts.main_caption

    def step(self, name: str):
        return self.steps.step(name)

    def fail(self, message: str) -> E2EFailure:
        """The failure to raise: `raise e2e.fail(...)`."""
        return self.steps.fail(message)

    def check(self, holds: bool, message: str) -> None:
        if not holds:
            raise self.fail(message)

    def note(self, message: str) -> None:
        print(f"  [{self.name}] {message}", flush=True)

    def wait(self, seconds: float, what: str, condition: Callable[[], object]):
        try:
            return wait_until(seconds, what, condition)
        except WaitTimeout as timeout:
            raise self.fail(f"{timeout}; {self.last_statuses()}") from None

    def last_statuses(self, count: int = 8) -> str:
        if self.status is None:
            return "no status texts watched"
        texts = self.status.texts_after(max(0, self.status.count() - count))
        return f"the last status texts: {' | '.join(texts)}" if texts else "no status text seen"

    def keep_evidence(self) -> str:
        """The screen and the windows as they stand, kept in the test's
        folder; what was kept, to append to the failure."""
        picture = self.evidence_dir / "failure-screen.png"
        reply = self.ask("screenshot", self.winpath(picture), timeout_ms=EVIDENCE_WAIT_MS)
        if reply.ok and picture.parent != self.dir:
            picture = Path(shutil.move(picture, self.dir / picture.name))
        lines = [f"the whole screen: {picture}" if reply.ok else f"no screenshot: {reply.output.strip()}"]
        for title in (self.game_title, self.main_title):
            rect = self.ask("window-rect", title, timeout_ms=EVIDENCE_WAIT_MS)
            lines.append(f"\"{title}\" window: {rect.output.strip() if rect.ok else 'none'}")
        render = self.ask("child-rect", self.game_title, self.facts.render_area_class, timeout_ms=EVIDENCE_WAIT_MS)
        lines.append(f"render area: {render.output.strip() if render.ok else 'none'}")
        lines.append(self.last_statuses(20))
        (self.dir / "failure-windows.txt").write_text("\n".join(lines[1:]) + "\n")
        lines.insert(1, f"rectangles (left top right bottom), also in {self.dir / 'failure-windows.txt'}:")
        return "\n".join(lines)

    def observe(self, seconds: float) -> Observed:
        return Observed(seconds)

    def use_wine(self, loader: list[str], env: dict[str, str], probe: Path) -> None:
        """From now on every Windows program of the test runs through `loader`,
        and the probe is the program `probe`."""
        self.probe.close()
        self.loader = loader
        self.env = env
        self.probe = Probe(probe, env, self.dir / "probe.log", loader)

    def start(self, args: Iterable[object], log: str, cwd: Path | None = None) -> subprocess.Popen:
        out = open(self.dir / log, "ab")
        process = subprocess.Popen([*self.loader, *[str(a) for a in args]], env=self.env, cwd=cwd,
                                   stdout=out, stderr=out)
        out.close()
        self.processes.append(process)
        return process

    def end(self) -> None:
        """Closes what the test opened: windows as a user closes them, then
        any process of ours that is still there."""
        if self.ctrl_held:
            subprocess.run(["xdotool", "keyup", "Control_L"], env=self.env, check=False)
        if self.button_held:
            subprocess.run(["xdotool", "mouseup", "1"], env=self.env, check=False)
        try:
            for title in (COVER_TITLE, self.game_title, self.main_title):
                self.probe.call("close", title)
            for title in (COVER_TITLE, self.game_title, self.main_title):
                self.probe.call("wait-gone", title, 10000, timeout_ms=10000)
        except Exception as error:  # the probe itself failed; the processes are ended below
            self.note(f"closing the windows: {error}")
        self.probe.close()
        for process in self.processes:
            end_process(process)
        for cleanup in reversed(self.cleanups):
            cleanup()

    # --- the probe -------------------------------------------------------------

    def ask(self, *args: object, timeout_ms: int | None = None) -> Reply:
        return self.probe.call(*args, timeout_ms=timeout_ms)

    def do(self, what: str, *args: object, timeout_ms: int | None = None) -> str:
        """A probe command that must succeed; its output."""
        reply = self.ask(*args, timeout_ms=timeout_ms)
        if not reply.ok:
            raise self.fail(f"{what}: {reply.output.strip() or f'status {reply.status}'}")
        return reply.output

    def numbers(self, count: int, what: str, *args: object) -> list[int]:
        text = self.do(f"no {what}", *args).strip()
        if not re.fullmatch(r"-?\d+( -?\d+)*", text) or len(text.split()) != count:
            raise self.fail(f"{what} is not {count} numbers: {text!r}")
        return [int(n) for n in text.split()]

    def winpath(self, path: Path) -> str:
        """A Unix path as Wine's Z: drive shows it."""
        return "Z:" + str(Path(path).resolve()).replace("/", "\\")

    def render_rect(self) -> list[int]:
        return self.numbers(4, "render area rectangle", "child-rect", self.game_title, self.facts.render_area_class)

    def render_area_is(self, width: int, height: int) -> bool:
        reply = self.ask("child-rect", self.game_title, self.facts.render_area_class)
        if not reply.ok:
            return False
        left, top, right, bottom = (int(n) for n in reply.output.split())
        return right - left == width and bottom - top == height

    def cursor(self) -> tuple[int, int]:
        x, y = self.numbers(2, "pointer position", "cursor")
        return x, y

    # --- the practice game -------------------------------------------------------

    def start_game(self, seed: int, schedule: str, *options: object) -> None:
        """The practice game, its summary file in the test's folder."""
        self.check(self.ask("wait-gone", self.game_title, LONG_WAIT_MS, timeout_ms=LONG_WAIT_MS).ok,
                   "a practice game from before is still open")
        self.game = self.start([self.game_program, "--seed", seed, "--schedule", schedule,
                                "--summary", self.winpath(self.game_summary_path), *options], "practice-game.log")
        self.wait(LONG_WAIT_MS / 1000, "the practice game's window", self._game_window_or_refusal)

    def _game_window_or_refusal(self) -> bool:
        """True once the game's window shows. A game that ends without one
        has refused what it was given and said why on standard error: that
        fails at once, in its words."""
        if self.ask("window-rect", self.game_title).ok:
            return True
        if self.game.poll() is None:
            return False
        output = self.game_output()
        said = [line for line in output if line.startswith("practice-game: ")] or output[-3:]
        raise self.fail(f"the practice game ended with status {self.game.returncode} before its window appeared: "
                        f"{' | '.join(said)}")

    def game_output(self) -> list[str]:
        """The lines the practice game and Wine wrote so far."""
        try:
            return (self.dir / "practice-game.log").read_text(errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def _summary_written(self) -> Summary | None:
        try:
            text = self.game_summary_path.read_text()
        except FileNotFoundError:
            return None
        if not re.fullmatch(r"\{.*\}\n?", text):
            return None  # not written whole yet
        return Summary.parse(text)

    def game_process_state(self) -> str:
        state = "its process runs" if self.game and self.game.poll() is None else "its process has ended"
        return f"{state}; its last output: {' | '.join(self.game_output()[-3:])}"

    def game_summary(self) -> Summary:
        """Asks the running game for its summary, as its "Write summary" button does."""
        self.game_summary_path.unlink(missing_ok=True)
        reply = self.ask("post-app", self.game_title, SUMMARY_REQUEST)
        if not reply.ok:
            raise self.fail(f"the practice game is not there to ask for its summary ({self.game_process_state()})")
        return self.wait(30, "the practice game's summary", self._summary_written)

    def close_game(self) -> Summary:
        """Closes the game as a user does; the summary it writes on exit (the
        one from before is removed first, so that it cannot stand in)."""
        self.game_summary_path.unlink(missing_ok=True)
        self.do("no practice game to close", "close", self.game_title)
        self.do("the practice game did not close", "wait-gone", self.game_title, LONG_WAIT_MS, timeout_ms=LONG_WAIT_MS)
        end_process(self.game)
        summary = self._summary_written()
        self.check(summary is not None, "the practice game wrote no summary on exit")
        return summary

    # --- Gemwright --------------------------------------------------------------------

    @property
    def settings_path(self) -> Path:
        return self.gemwright_folder / self.facts.settings_file_name

    def make_settings(self, name: str, speed: int, frequency: int = 0, duration: int = 0) -> Path:
        path = self.dir / name
        make_settings(path, self.facts, speed, frequency, duration)
        return path

    def prepare_gemwright_folder(self, settings: Path | None = None) -> None:
        """A fresh folder with gemwright.exe, and that settings file beside it."""
        shutil.rmtree(self.gemwright_folder, ignore_errors=True)
        self.gemwright_folder.mkdir(parents=True)
        shutil.copy(self.gemwright_program, self.gemwright_folder / "gemwright.exe")
        if settings is not None:
            shutil.copy(settings, self.settings_path)

    def start_gemwright(self, settings: Path | None = None) -> None:
        self.prepare_gemwright_folder(settings)
        self.launch_gemwright()

    def launch_gemwright(self) -> None:
        self.run_gemwright()
        self.gemwright_ready()

    def run_gemwright(self) -> None:
        """Starts the gemwright.exe of the test's folder and waits for its window."""
        self.check(self.ask("wait-gone", self.main_title, LONG_WAIT_MS, timeout_ms=LONG_WAIT_MS).ok,
                   "a Gemwright from before is still open")
        self.gemwright = self.start(["./gemwright.exe"], "gemwright.log", cwd=self.gemwright_folder)
        self.do("Gemwright's window did not appear", "wait-window", self.main_title, LONG_WAIT_MS,
                timeout_ms=LONG_WAIT_MS)

    def gemwright_ready(self) -> None:
        reply = self.ask("wait-label", self.main_title, "lblInfo", self.facts.statuses['ready'], LONG_WAIT_MS, timeout_ms=LONG_WAIT_MS)
        self.check(reply.ok, f"Gemwright did not become ready: {reply.output.strip()}")

    def gemwright_running(self) -> bool:
        return self.gemwright is not None and self.gemwright.poll() is None

    def close_gemwright(self) -> None:
        self.do("no Gemwright to close", "close", self.main_title)
        self.do("Gemwright did not close", "wait-gone", self.main_title, LONG_WAIT_MS, timeout_ms=LONG_WAIT_MS)
        end_process(self.gemwright)

    def expect_message(self, title: str) -> str:
        """Waits for that message box, presses OK; its text."""
        text = self.do(f"no message box \"{title}\"", "message-box", title, LONG_WAIT_MS, timeout_ms=LONG_WAIT_MS)
        self.do(f"could not press OK in \"{title}\"", "press-ok", title)
        return unescape(text.rstrip("\n"))

    def label_text(self, label: str) -> str:
        for line in self.do("no labels", "label-texts", self.main_title).splitlines():
            name, _, text = line.partition("\t")
            if name == label:
                return unescape(text)
        raise self.fail(f"no label {label}")

    def expect_label(self, label: str, text: str, seconds: float = 30) -> None:
        reply = self.ask("wait-label", self.main_title, label, text, int(seconds * 1000),
                         timeout_ms=int(seconds * 1000))
        if not reply.ok:
            raise self.fail(f"{label} never showed \"{text}\" ({reply.output.strip()})")

    def expect_status_shown(self, text: str, seconds: float = 30) -> int:
        """Waits until lblInfo shows `text` and the status watcher, which
        reports a moment later, has it as its latest line; returns the
        watcher's line count then, after which every text is a new one."""
        self.expect_label("lblInfo", text, seconds)
        self.wait(seconds, f"the status watcher to report \"{text}\"", lambda: self.status.latest() == text)
        return self.status.count()

    def watch_status(self) -> StatusWatch:
        """Follows every text Gemwright writes into lblInfo."""
        process = self.probe.spawn("watch-label", self.main_title, "lblInfo")
        self.processes.append(process)
        self.status = StatusWatch(process, self.dir / "status.log")
        self.wait(30, "the status watcher", lambda: self.status.count() > 0)
        return self.status

    def menu_items(self) -> list[list[str]]:
        """Each item: its state, then its captions from the menu bar down."""
        return [[unescape(f) for f in line.split("\t")]
                for line in self.do("no menu", "menu-items", self.main_title).splitlines()]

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
        reply = self.ask("click-menu", self.main_title, *captions)
        if not reply.ok:
            raise self.fail(f"could not choose {' > '.join(captions)}: {reply.output.strip()} ({self.menu_text()})")

    def play_to_first_move(self, seed: int, speed: int) -> StatusWatch:
        """The practice game (dialogues off) with that seed, Gemwright with a
        settings file at that Speed, its status watched, playing until the
        first move is shown."""
        settings = self.make_settings(self.facts.settings_file_name, speed)
        self.start_game(seed, "off")
        self.start_gemwright(settings)
        status = self.watch_status()
        self.start_play()
        self.expect_status_after(0, MOVE_TEXT, 30, "a first move")
        return status

    def start_play(self) -> None:
        self.choose(self.facts.menu["start"])
        self.wait(30, "play to start (the caption of the start item)",
                  lambda: self.start_caption() != self.facts.menu["start"])

    def stop_play(self) -> None:
        """Stops play with the start/stop item, whose caption is the play
        time: it changes every second, so a click that looked for the caption
        just read may miss it; it is tried again until one lands."""
        start = self.facts.menu["start"]
        deadline = time.monotonic() + 30
        while (caption := self.start_caption()) != start:
            if caption is not None and self.ask("click-menu", self.main_title, caption).ok:
                break
            self.check(time.monotonic() < deadline, f"no click on the Stop item (caption \"{caption}\") landed in 30 s")
        self.wait(30, f"play to stop (caption \"{start}\")", lambda: self.start_caption() == start)

    def expect_speed_item(self, speed: int) -> None:
        wanted = setting_caption(self.facts.speed_name, speed)
        if not any(item[-1] == wanted for item in self.menu_items()):
            raise self.fail(f"the Speed item does not read \"{wanted}\": {self.menu_text()}")

    def edit_speed(self, old: int, new: int) -> None:
        """Opens the Speed editor, which must show `old`, and drags the scroll bar to `new`."""
        self.choose(self.facts.menu["options"], self.facts.menu["game"], setting_caption(self.facts.speed_name, old))
        self.expect_label("lblOption", self.facts.speed_name)
        self.expect_label("lblInfo", str(old))
        # The editor shows its value a moment before its scroll bar is shown
        # and enabled; until then the probe moves nothing and says so.
        replies = []

        def scrolled() -> bool:
            replies.append(self.ask("scroll", self.main_title, new))
            return replies[-1].ok

        try:
            wait_until(30, "the scroll bar", scrolled)
        except WaitTimeout:
            raise self.fail(f"could not move the scroll bar: {replies[-1].output.strip()}") from None
        self.expect_label("lblInfo", str(new))

    def expect_waiting(self, status: StatusWatch, text: str, seconds: float) -> tuple[int, int, Observed]:
        """Play waits with that status text: it is shown, and for `seconds`
        after it no click lands and no other text comes. The text's line in
        the status watch, the game's clicks, the stretch observed."""
        line = self.expect_status_shown(text)
        before = self.game_summary().clicks
        observed = self.observe(seconds)
        after = self.game_summary().clicks
        self.check(after == before, f"{after - before} clicks landed while the status was \"{text}\"")
        late = status.texts_after(line)
        self.check(not late, f"status texts while waiting with \"{text}\": {'|'.join(late)}")
        return line, after, observed

    def expect_status_after(self, line: int, pattern: str | re.Pattern, seconds: float = 30, what: str = "") -> None:
        self.wait(seconds, what or f"a status text like /{getattr(pattern, 'pattern', pattern)}/",
                  lambda: self.status.seen_after(line, pattern))

    def play_moves(self, count: int) -> list[int]:
        """Plays until `count` whole moves were made, then stops; their lengths in ms."""
        line = self.status.count()
        self.start_play()
        self.wait(60, f"{count} whole moves", lambda: len(self.status.move_gaps(line)) >= count)
        gaps = self.status.move_gaps(line)
        self.stop_play()
        return gaps

    def expect_slow_moves(self, least_ms: int, what: str) -> None:
        """Two whole moves, neither quicker than `least_ms`."""
        gaps = self.play_moves(2)
        self.check(min(gaps) >= least_ms, f"a move {what} took only {min(gaps)} ms")
        self.note(f"{what}: moves of {gaps} ms")

    # --- the keyboard and the bell ------------------------------------------------------

    def xdotool(self, *args: object) -> None:
        subprocess.run(["xdotool", *[str(a) for a in args]], env=self.env, check=True, timeout=30)

    def x_window(self, title: str) -> str:
        """The X server's id of the top-level window with exactly that title
        (xdotool matches names by a POSIX extended expression)."""
        pattern = "^" + re.sub(r"([][.^$|*+?(){}\\])", r"\\\1", title) + "$"
        found = subprocess.run(["xdotool", "search", "--name", pattern], env=self.env, capture_output=True,
                               text=True, timeout=30).stdout.split()
        self.check(len(found) == 1, f"the X server has {len(found)} windows titled \"{title}\": {found}")
        return found[0]

    def read_line(self, watcher: subprocess.Popen, seconds: float = LONG_WAIT_MS / 1000 + 10) -> str:
        """The next line a watcher of the probe's prints, or a failure after
        `seconds` (a watcher's own time limit ends it sooner). Read unbuffered,
        byte by byte, so that no line waits in a buffer that `select` cannot see."""
        fd = watcher.stdout.fileno()
        deadline = time.monotonic() + seconds
        line = b""
        while not line.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], max(deadline - time.monotonic(), 0))
            self.check(bool(ready), f"the probe's {watcher.args[-2]!r} said nothing for {seconds} s")
            byte = os.read(fd, 1)
            if not byte:
                break
            line += byte
        return line.decode().strip()


def end_process(process: subprocess.Popen | None, grace_seconds: float = 10) -> None:
    """Gives a process of ours time to end by itself, then ends it."""
    if process is None:
        return
    try:
        process.wait(timeout=grace_seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Beeps:
    """Counts the X server's bells through xkbevd, which reports every command
    it runs for one; its own "ImAlive" bell at start-up says that it listens."""

    def __init__(self, e2e: E2E) -> None:
        self.log = e2e.dir / "xkbevd.log"
        config = e2e.dir / "xkbevd.cf"
        config.write_text('Bell ("ImAlive") shell "true listening"\nBell () shell "true bell"\n')
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(["xkbevd", "-cfg", str(config)], env=e2e.env, stdout=log,
                                            stderr=subprocess.STDOUT)
        e2e.processes.append(self.process)
        e2e.cleanups.append(self.stop)
        e2e.wait(30, "xkbevd to listen for bells", lambda: '"true listening"' in self._text())

    def _text(self) -> str:
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def count(self) -> int:
        return self._text().count('"true bell"')

    def stop(self) -> None:
        if self.process.poll() is None:
            self.process.terminate()


def press_ctrl_in_game(e2e: E2E) -> int:
    """Presses Ctrl for a moment on the X server's keyboard, as a real key
    press comes, while the practice game has the focus; the tick count when
    the key reached Windows' key state. (Wine lets go of a key that only
    SendInput pressed as soon as the pointer moves, since the X server never
    saw it go down; and the program moves the pointer with every click.)"""
    e2e.do("the practice game did not take the focus", "focus", e2e.game_title)
    # With no window manager the X server's keyboard focus follows the pointer
    # (PointerRoot): a key would go to whatever window the pointer is over, or
    # nowhere. A desktop's window manager gives it to the active window.
    e2e.xdotool("windowfocus", "--sync", e2e.x_window(e2e.game_title))
    watcher = e2e.probe.spawn("wait-ctrl", LONG_WAIT_MS)
    e2e.processes.append(watcher)
    # The watcher says "waiting" once it watches, and the tick once it saw
    # the key; it gives up by itself after its time limit.
    first = e2e.read_line(watcher)
    e2e.check(first == "waiting", f"the key watcher did not start: {first!r}")
    e2e.ctrl_held = True
    e2e.xdotool("keydown", "Control_L")
    seen = e2e.read_line(watcher)
    time.sleep(0.2)  # a key press lasts a moment
    e2e.xdotool("keyup", "Control_L")
    e2e.ctrl_held = False
    watcher.wait(timeout=30)
    e2e.check(seen.isdigit(), f"Ctrl was not seen down: {seen!r}")
    return int(seen)


def inspect_board_text(report: dict) -> str:
    """The board of gemwright-inspect's --json report, written as the practice
    game's summary writes boards: cells in reading order, "." for an empty
    cell, "*" after a blocked one, rows separated by " / "."""
    rows = []
    for codes, blocked in zip(report["board"], report["blocked"]):
        rows.append(" ".join(("." if code == -1 else str(code)) + ("*" if b else "") for code, b in zip(codes, blocked)))
    return " / ".join(rows)
