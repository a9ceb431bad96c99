"""A virtual display and a fresh Wine prefix for the tests' Windows programs.

One session serves a whole run: CTest starts it once (``start STATE``) and
ends it once (``stop STATE``); the state file tells each pytest process where
it is. A pytest process run without one starts a session of its own."""
from __future__ import annotations

import json
import os
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import asdict, dataclass
from pathlib import Path
from typing import Any

WINE_LOADER = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
SCREEN_WIDTH, SCREEN_HEIGHT = 1920, 1080
# The desktop of two monitors: Xephyr's screens side by side, the primary
# first, joined by Xinerama, which Wine reads once told not to use XRandR.
TWO_MONITORS = ((1280, 1024), (1024, 768))
X_SERVERS = (b"Xvfb", b"Xephyr")
# What a session sets for the programs run in it.
SESSION_VARIABLES = ("WINEPREFIX", "DISPLAY", "WINEDEBUG", "WINEDLLOVERRIDES")
# Time limits of a session's steps, on a busy machine: an X server to answer;
# a Wine command that does a moment's work (reg add, wineserver -k); making a
# prefix, which takes about 12 s on a quiet one.
SERVER_START_SECONDS = 30
WINE_COMMAND_SECONDS = 60
BOOT_SECONDS = 120


class SessionError(RuntimeError):
    """The display or the Wine prefix could not be made."""


def run(command: list[str], seconds: float, **options: Any) -> subprocess.CompletedProcess:
    """A command of the session's set-up, its status its own; one that does
    not end in `seconds` fails the session."""
    try:
        return subprocess.run(command, timeout=seconds, check=False, **options)
    except subprocess.TimeoutExpired:
        raise SessionError(f"{' '.join(command)} did not end within {seconds:g} s") from None


@dataclass
class WineSession:
    prefix: str
    display: str
    server_pids: list[int]  # the X servers started for it, none on a display of the user's own

    @property
    def virtual(self) -> bool:
        return bool(self.server_pids)

    def environment(self) -> dict[str, str]:
        env = dict(os.environ)
        env.update(
            WINEPREFIX=self.prefix,
            DISPLAY=self.display,
            WINEDEBUG="-all",
            WINEDLLOVERRIDES="mscoree,mshtml=",
        )
        return env

    @property
    def boot_log(self) -> Path:
        return Path(self.prefix + ".boot.log")

    def save(self, state_file: Path) -> None:
        state_file.write_text(json.dumps(asdict(self)))

    @classmethod
    def load(cls, state_file: Path) -> "WineSession":
        return cls(**json.loads(state_file.read_text()))

    def stop(self) -> None:
        try:
            run([WINESERVER, "-k"], WINE_COMMAND_SECONDS, env=self.environment(), stderr=subprocess.DEVNULL)
        except SessionError:
            pass  # its processes go with the prefix all the same
        for pid in reversed(self.server_pids):
            stop_server(pid)
        shutil.rmtree(self.prefix, ignore_errors=True)
        for suffix in (".display", ".Xvfb.log", ".Xephyr.log"):
            Path(self.prefix + suffix).unlink(missing_ok=True)
        # The boot log stays: it is what tells why a later run could not boot.


def stop_server(pid: int) -> None:
    # The number may have passed to another process since, after a run that
    # was stopped before its cleanup: only an X server is ended.
    try:
        command = Path(f"/proc/{pid}/cmdline").read_bytes()
    except OSError:
        return
    if command.split(b"\0")[0] in X_SERVERS:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


def start_display(prefix: str, size: tuple[int, int]) -> tuple[str, int]:
    """Xvfb with one screen of that size."""
    width, height = size
    return start_server(prefix, ["Xvfb", "-screen", "0", f"{width}x{height}x24"])


def start_two_monitor_display(prefix: str) -> tuple[str, list[int]]:
    """Xephyr with the two screens of TWO_MONITORS, in an Xvfb just large
    enough to hold its windows."""
    (first_width, first_height), (second_width, second_height) = TWO_MONITORS
    host, host_pid = start_display(prefix, (first_width + second_width, max(first_height, second_height)))
    try:
        display, pid = start_server(prefix, ["Xephyr", "-screen", f"{first_width}x{first_height}",
                                             "-screen", f"{second_width}x{second_height}",
                                             "-origin", f"{first_width},0", "+xinerama"], host)
    except SessionError:
        stop_server(host_pid)
        raise
    return display, [host_pid, pid]


def start_server(prefix: str, command: list[str], host: str | None = None) -> tuple[str, int]:
    """An X server on a display number of its own choosing (-displayfd), so
    that two sessions side by side never race for one; returns it once it
    answers. `host` is the display a nested server shows its screens on."""
    read_end, write_end = os.pipe()
    env = dict(os.environ, DISPLAY=host) if host else None
    log_name = f"{prefix}.{command[0]}.log"
    with open(log_name, "wb") as log:
        # -noreset: an X server resets once its last client leaves, and a
        # client that comes meanwhile (a nested server after xdpyinfo, below)
        # is turned away.
        server = subprocess.Popen([*command, "-noreset", "-displayfd", str(write_end), "-nolisten", "tcp"], env=env,
                                  stdout=log, stderr=log, pass_fds=(write_end,), start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + SERVER_START_SECONDS
    with os.fdopen(read_end, "rb") as numbers:
        # The server writes the number once it accepts clients; one that ends
        # first closes the pipe, which ends the read.
        while not number.endswith(b"\n") and select.select([numbers], [], [], max(deadline - time.monotonic(), 0))[0]:
            chunk = numbers.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        server.kill()
        raise SessionError(f"{command[0]} gave no display number within {SERVER_START_SECONDS} s: "
                           f"{Path(log_name).read_text(errors='replace')}")
    display = ":" + number.strip().decode()
    Path(prefix + ".display").write_text(display[1:])
    answer = run(["xdpyinfo", "-display", display], SERVER_START_SECONDS, capture_output=True)
    if answer.returncode != 0:
        server.kill()
        raise SessionError(f"the display {display} does not answer (xdpyinfo)")
    return display, server.pid


def boot_prefix(session: WineSession) -> str | None:
    """wineboot -i in the prefix, its output kept in the boot log; why it
    failed, or None."""
    with open(session.boot_log, "ab") as log:
        log.write(f"== wineboot -i at {time.strftime('%H:%M:%S')}\n".encode())
        log.flush()
        try:
            status = subprocess.run([WINE_LOADER, "wineboot", "-i"], env=session.environment(), stdout=log,
                                    stderr=log, timeout=BOOT_SECONDS, check=False).returncode
        except subprocess.TimeoutExpired:
            return f"it did not end within {BOOT_SECONDS} s"
    return None if status == 0 else f"status {status}"


def start_session(size: tuple[int, int] = (SCREEN_WIDTH, SCREEN_HEIGHT), display: str | None = None,
                  two_monitors: bool = False) -> WineSession:
    """A fresh prefix on a virtual display of `size`, or of TWO_MONITORS, or
    on `display` when one is given (the user's own, to watch on)."""
    prefix = tempfile.mkdtemp(prefix="gemwright-wine.", dir=os.environ.get("TMPDIR", "/tmp"))
    servers: list[int] = []
    if two_monitors:
        display, servers = start_two_monitor_display(prefix)
    elif display is None:
        display, pid = start_display(prefix, size)
        servers = [pid]
    session = WineSession(prefix=prefix, display=display, server_pids=servers)
    try:
        make_prefix(session)
        if two_monitors:
            read_xinerama(session)
        # The Wine server stays up between the tests' programs rather than
        # starting anew for each.
        run([WINESERVER, "-p"], WINE_COMMAND_SECONDS, env=session.environment())
    except SessionError:
        session.stop()
        raise
    return session


def make_prefix(session: WineSession) -> None:
    """Making a prefix is the machine's set-up, not a test: one that fails is
    made once more afresh."""
    for attempt in (1, 2):
        failure = boot_prefix(session)
        if failure is None:
            return
        run([WINESERVER, "-k"], WINE_COMMAND_SECONDS, env=session.environment(), stderr=subprocess.DEVNULL)
        if attempt == 2:
            raise SessionError(f"wineboot failed twice ({failure}); its output is in {session.boot_log}")
        shutil.rmtree(session.prefix, ignore_errors=True)
        os.mkdir(session.prefix)


def read_xinerama(session: WineSession) -> None:
    """Tells Wine to take the monitors from Xinerama, and waits for the Wine
    server to end, so that the next program reads the setting afresh."""
    env = session.environment()
    with open(session.boot_log, "ab") as log:
        added = run([WINE_LOADER, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "UseXRandR", "/d", "N",
                     "/f"], WINE_COMMAND_SECONDS, env=env, stdout=log, stderr=log)
    run([WINESERVER, "-w"], WINE_COMMAND_SECONDS, env=env)
    if added.returncode != 0:
        raise SessionError(f"Wine was not told to read Xinerama (reg add: status {added.returncode}); "
                           f"its output is in {session.boot_log}")


def main(argv: list[str]) -> int:
    if len(argv) != 3 or argv[1] not in ("start", "stop", "exports"):
        print("usage: python3 -m gemwright_harness.wine start|stop|exports STATE_FILE", file=sys.stderr)
        return 2
    state_file = Path(argv[2])
    if argv[1] == "start":
        state_file.parent.mkdir(parents=True, exist_ok=True)
        if state_file.exists():  # a run that was stopped before its cleanup
            WineSession.load(state_file).stop()
        session = start_session()
        session.save(state_file)
        print(f"Wine session: prefix {session.prefix}, display {session.display}, boot log {session.boot_log}")
        return 0
    if argv[1] == "exports":
        # For a shell script's own Wine programs: eval "$(... exports STATE)".
        env = WineSession.load(state_file).environment()
        print("export " + " ".join(f"{name}={shlex.quote(env[name])}" for name in SESSION_VARIABLES))
        return 0
    if state_file.exists():
        WineSession.load(state_file).stop()
        state_file.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
