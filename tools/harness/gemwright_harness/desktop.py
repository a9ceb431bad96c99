"""A world's Wine desktop, as its user sees and handles it: one
desktop-probe session (windows, labels, menus, the pointer, the screen), the
probe's commands that run on as processes of their own (a cover window, a
file or the running copy's marker held, a watch for a key or a button), the
Windows programs started on it, and the X server's keyboard, pointer and
bell. Every wait has a time limit."""
from __future__ import annotations

import re
import subprocess
import time
from pathlib import Path
from typing import TYPE_CHECKING, Any

from .probe import Probe, Reply
from .waiting import WaitTimeout, end_process, read_line
from .wine import WINE_LOADER

if TYPE_CHECKING:
    from .world import World

WINDOW_WAIT_MS = 30000  # for a window to come or go under Wine without a window manager
# A Windows program that does a moment's work (the inspector, `reg add`), or
# a probe process that says it has started, under Wine on a busy machine.
PROGRAM_SECONDS = 30
SEEN_SECONDS = 10  # for Windows to see a key or button that the X server pressed
X_REQUEST_SECONDS = 10  # for xdotool's request to the X server
KEY_PRESS_SECONDS = 0.2  # how long a key press lasts


class Desktop:
    def __init__(self, world: World, env: dict[str, str], probe: Path) -> None:
        self.world = world
        self.env = env
        self.loader: list[str] = [WINE_LOADER]
        self.probe = self._probe(probe)
        # Keys and buttons the X server holds down for the test (xdotool
        # names), let go at the end whatever happened.
        self.held: list[tuple[str, str]] = []

    def _probe(self, exe: Path) -> Probe:
        return Probe(exe, self.env, self.world.dir / "probe.log", self.loader,
                     int(self.world.facts.probe["default_wait_ms"]))

    def use_wine(self, loader: list[str], env: dict[str, str], probe: Path) -> None:
        """From now on every Windows program of the world runs through
        `loader`, and the probe is the program `probe`."""
        self.probe.close()
        self.loader = loader
        self.env = env
        self.probe = self._probe(probe)

    def release_held(self) -> None:
        """Lets go of the keys and buttons still held down."""
        for up, name in reversed(self.held):
            subprocess.run(["xdotool", up, name], env=self.env, timeout=X_REQUEST_SECONDS, check=False)
        self.held.clear()

    def close(self) -> None:
        self.probe.close()

    # --- the probe -------------------------------------------------------------

    def ask(self, *args: object) -> Reply:
        return self.probe.call(*args)

    def do(self, what: str, *args: object) -> str:
        """A probe command that must succeed; its output."""
        reply = self.ask(*args)
        if not reply.ok:
            raise self.world.fail(f"{what}: {reply.output.strip() or f'status {reply.status}'}")
        return reply.output

    def numbers(self, count: int, what: str, *args: object) -> list[int]:
        text = self.do(f"no {what}", *args).strip()
        if not re.fullmatch(r"-?\d+( -?\d+)*", text) or len(text.split()) != count:
            raise self.world.fail(f"{what} is not {count} numbers: {text!r}")
        return [int(n) for n in text.split()]

    @staticmethod
    def winpath(path: Path) -> str:
        """A Unix path as Wine's Z: drive shows it."""
        return "Z:" + str(Path(path).resolve()).replace("/", "\\")

    def windows_titled(self, title: str) -> list[list[str]]:
        """The top-level windows with that title, as the probe lists them:
        handle, visible or hidden, rectangle, class, title."""
        rows = [line.split("\t") for line in self.do("no window list", "list-windows").splitlines()]
        return [row for row in rows if row[-1] == title]

    def cursor(self) -> tuple[int, int]:
        x, y = self.numbers(2, "pointer position", "cursor")
        return x, y

    def spawn(self, *args: object, stdin: int | None = None) -> subprocess.Popen:
        """A probe command that runs on by itself, as a process of the world's."""
        process = self.probe.spawn(*args, stdin=stdin)
        self.world.processes.append(process)
        return process

    def read_line(self, process: subprocess.Popen, what: str, seconds: float = PROGRAM_SECONDS) -> str:
        """The next line a probe process prints, or a failure after `seconds`."""
        try:
            return read_line(process, seconds, what)
        except WaitTimeout as timeout:
            raise self.world.fail(str(timeout)) from None

    def cover(self, left: int, top: int, width: int, height: int) -> subprocess.Popen:
        """A grey always-on-top window there, once it shows."""
        cover = self.spawn("cover", left, top, width, height)
        said = self.read_line(cover, "the covering window")
        self.world.check(said == "covering", f"the covering window did not show: {said!r}")
        return cover

    def uncover(self, cover: subprocess.Popen) -> None:
        """Closes the covering window, as a user closes it."""
        title = self.world.facts.probe["cover_title"]
        self.do("could not close the covering window", "close", title)
        self.do("the covering window did not go", "wait-gone", title, WINDOW_WAIT_MS)
        end_process(cover)

    def hold(self, *args: object) -> subprocess.Popen:
        """A probe command that holds something (a file, the running copy's
        marker) until its input ends, once it says it holds it."""
        holder = self.spawn(*args, stdin=subprocess.PIPE)
        said = self.read_line(holder, f"the probe to hold ({args[0]})")
        self.world.check(said == "holding", f"the probe's {args[0]} holds nothing: {said!r}")
        return holder

    def let_go(self, holder: subprocess.Popen) -> str:
        """Ends a holder's input, so that it lets go; its last words."""
        assert holder.stdin is not None
        holder.stdin.close()
        said = self.read_line(holder, "the probe to let go")
        self.world.check(end_process(holder) == 0, f"the probe's holder ended with status {holder.returncode}")
        return said

    # --- Windows programs --------------------------------------------------------

    def start(self, args: list[object], log: str, cwd: Path | None = None) -> subprocess.Popen:
        """A Windows program that runs on, its output into `log` in the world's folder."""
        with open(self.world.dir / log, "ab") as out:
            process = subprocess.Popen([*self.loader, *[str(a) for a in args]], env=self.env, cwd=cwd,
                                       stdout=out, stderr=out)
        self.world.processes.append(process)
        return process

    def run(self, args: list[object], what: str, seconds: float = PROGRAM_SECONDS,
            **options: Any) -> subprocess.CompletedProcess:
        """A Windows program run to its end; a failure when it takes longer than `seconds`."""
        try:
            return subprocess.run([*self.loader, *[str(a) for a in args]], env=self.env, timeout=seconds,
                                  check=False, **options)
        except subprocess.TimeoutExpired:
            raise self.world.fail(f"{what} had not ended after {seconds:g} s") from None

    # --- the X server's keyboard and pointer ------------------------------------------

    def xdotool(self, *args: object) -> None:
        subprocess.run(["xdotool", *[str(a) for a in args]], env=self.env, check=True, timeout=X_REQUEST_SECONDS)

    def x_window(self, title: str) -> str:
        """The X server's id of the top-level window with exactly that title
        (xdotool matches names by a POSIX extended expression)."""
        pattern = "^" + re.sub(r"([][.^$|*+?(){}\\])", r"\\\1", title) + "$"
        found = subprocess.run(["xdotool", "search", "--name", pattern], env=self.env, capture_output=True,
                               text=True, timeout=X_REQUEST_SECONDS, check=False).stdout.split()
        self.world.check(len(found) == 1, f"the X server has {len(found)} windows titled \"{title}\": {found}")
        return found[0]

    def _press(self, watch: str, down: str, up: str, name: str) -> int:
        """Presses a key or button on the X server's devices, as a real one
        comes, and holds it; the tick count when Windows saw it down, as the
        probe's `watch` command says."""
        watcher = self.spawn(watch, WINDOW_WAIT_MS)
        # The watcher says "waiting" once it watches, and the tick once it
        # saw the press; it gives up by itself after its time limit.
        first = self.read_line(watcher, f"the probe's {watch} to start")
        self.world.check(first == "waiting", f"the probe's {watch} did not start: {first!r}")
        self.held.append((up, name))
        self.xdotool(down, name)
        seen = self.read_line(watcher, f"Windows to see {name} down", SEEN_SECONDS)
        self.world.check(seen.isdigit(), f"Windows did not see {name} down: {seen!r}")
        end_process(watcher)
        return int(seen)

    def _release(self, up: str, name: str) -> None:
        self.xdotool(up, name)
        self.held.remove((up, name))

    def press_ctrl_in(self, title: str) -> int:
        """Presses Ctrl for a moment while the window titled so has the
        focus; the tick count when the key reached Windows' key state. (Wine
        lets go of a key that only SendInput pressed as soon as the pointer
        moves, since the X server never saw it go down; and the program moves
        the pointer with every click.)"""
        self.do(f"\"{title}\" did not take the focus", "focus", title)
        # With no window manager the X server's keyboard focus follows the
        # pointer (PointerRoot): a key would go to whatever window the pointer
        # is over, or nowhere. A desktop's window manager gives it to the
        # active window.
        self.xdotool("windowfocus", "--sync", self.x_window(title))
        seen = self._press("wait-ctrl", "keydown", "keyup", "Control_L")
        time.sleep(KEY_PRESS_SECONDS)  # how long the key is down, not a wait for anything
        self._release("keyup", "Control_L")
        return seen

    def hold_left_button(self) -> int:
        """Holds the left button down where the pointer is; the tick count
        when the device's press reached the system's low-level mouse hooks."""
        return self._press("wait-button", "mousedown", "mouseup", "1")

    def release_left_button(self) -> None:
        self._release("mouseup", "1")


class Beeps:
    """Counts the X server's bells through xkbevd, which reports every command
    it runs for one; its own "ImAlive" bell at start-up says that it listens."""

    def __init__(self, world: World) -> None:
        self.log = world.dir / "xkbevd.log"
        config = world.dir / "xkbevd.cf"
        config.write_text('Bell ("ImAlive") shell "true listening"\nBell () shell "true bell"\n')
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(["xkbevd", "-cfg", str(config)], env=world.desktop.env, stdout=log,
                                            stderr=subprocess.STDOUT)
        world.processes.append(self.process)
        world.cleanups.append(self.stop)
        world.wait(30, "xkbevd to listen for bells", lambda: '"true listening"' in self._text())

    def _text(self) -> str:
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def count(self) -> int:
        return self._text().count('"true bell"')

    def stop(self) -> None:
        if self.process.poll() is None:
            self.process.terminate()
