"""A virtual display and a fresh Wine prefix for the tests' Windows programs.

One session serves a whole run: CTest starts it once (``start STATE``) and
ends it once (``stop STATE``); the state file tells each pytest process where
it is. A pytest process run without one starts a session of its own."""
from __future__ import annotations

import json
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import asdict, dataclass
from pathlib import Path

WINE_LOADER = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
SCREEN_WIDTH, SCREEN_HEIGHT = 1920, 1080
# What a session sets for the programs run in it.
SESSION_VARIABLES = ("WINEPREFIX", "DISPLAY", "WINEDEBUG", "WINEDLLOVERRIDES")


class SessionError(RuntimeError):
    """The display or the Wine prefix could not be made."""


@dataclass
class WineSession:
    prefix: str
    display: str
    xvfb_pid: int  # 0 on a display of the user's own

    @property
    def virtual(self) -> bool:
        return self.xvfb_pid != 0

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
        env = self.environment()
        subprocess.run([WINESERVER, "-k"], env=env, stderr=subprocess.DEVNULL, check=False)
        # The number may have passed to another process since, after a run
        # that was stopped before its cleanup: only our Xvfb is ended.
        try:
            command = Path(f"/proc/{self.xvfb_pid}/cmdline").read_bytes()
        except OSError:
            command = b""
        if self.virtual and command.startswith(b"Xvfb\0"):
            try:
                os.kill(self.xvfb_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.prefix, ignore_errors=True)
        for suffix in (".display", ".xvfb.log"):
            Path(self.prefix + suffix).unlink(missing_ok=True)
        # The boot log stays: it is what tells why a later run could not boot.


def start_display(prefix: str, size: tuple[int, int]) -> tuple[str, int]:
    """Xvfb on a display number of its own choosing (-displayfd), so that two
    sessions side by side never race for one; returns it once it answers."""
    read_end, write_end = os.pipe()
    width, height = size
    with open(prefix + ".xvfb.log", "wb") as log:
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            stdout=log, stderr=log, pass_fds=(write_end,), start_new_session=True)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as numbers:
        # Xvfb writes the number once it accepts clients; an Xvfb that ends
        # first closes the pipe, which ends the read.
        while not number.endswith(b"\n"):
            chunk = numbers.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        xvfb.kill()
        raise SessionError(f"Xvfb gave no display number: {Path(prefix + '.xvfb.log').read_text(errors='replace')}")
    display = ":" + number.strip().decode()
    Path(prefix + ".display").write_text(display[1:])
    answer = subprocess.run(["xdpyinfo", "-display", display], capture_output=True, check=False)
    if answer.returncode != 0:
        xvfb.kill()
        raise SessionError(f"the display {display} does not answer (xdpyinfo)")
    return display, xvfb.pid


def boot_prefix(session: WineSession) -> int:
    """wineboot -i in the prefix, its output kept in the boot log."""
    with open(session.boot_log, "ab") as log:
        log.write(f"== wineboot -i at {time.strftime('%H:%M:%S')}\n".encode())
        log.flush()
        return subprocess.run([WINE_LOADER, "wineboot", "-i"], env=session.environment(),
                              stdout=log, stderr=log, check=False).returncode


def start_session(size: tuple[int, int] = (SCREEN_WIDTH, SCREEN_HEIGHT), display: str | None = None) -> WineSession:
    """A fresh prefix on a virtual display of `size`, or on `display` when
    one is given (the user's own, to watch on)."""
    prefix = tempfile.mkdtemp(prefix="gemwright-wine.", dir=os.environ.get("TMPDIR", "/tmp"))
    xvfb_pid = 0
    if display is None:
        display, xvfb_pid = start_display(prefix, size)
    session = WineSession(prefix=prefix, display=display, xvfb_pid=xvfb_pid)
    # Making a prefix is the machine's set-up, not a test: one that fails is
    # made once more afresh.
    for attempt in (1, 2):
        status = boot_prefix(session)
        if status == 0:
            break
        subprocess.run([WINESERVER, "-k"], env=session.environment(), stderr=subprocess.DEVNULL, check=False)
        if attempt == 2:
            session.stop()
            raise SessionError(f"wineboot failed twice (status {status}); its output is in {session.boot_log}")
        shutil.rmtree(prefix, ignore_errors=True)
        os.mkdir(prefix)
    # The Wine server stays up between the tests' programs rather than
    # starting anew for each.
    subprocess.run([WINESERVER, "-p"], env=session.environment(), check=False)
    return session


def main(argv: list[str]) -> int:
    if len(argv) != 3 or argv[1] not in ("start", "stop", "exports"):
        print("usage: python3 -m gemwright_e2e.wine start|stop|exports STATE_FILE", file=sys.stderr)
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
