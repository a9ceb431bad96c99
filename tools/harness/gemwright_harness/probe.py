"""desktop-probe.exe as one long-lived session: a JSON array a line in, one
JSON object {"status", "output"} a line out. Its commands that run on and
on (watch-label, cover, wait-ctrl, wait-button, hold-file,
hold-running-copy-marker) are processes of their own (Desktop.spawn).

A reply is awaited for as long as the command itself may wait (its
TIMEOUT_MS, or the probe's own wait when it is given none), and a margin
for a Wine process on a busy machine: a command that only asks the desktop
answers in milliseconds, and one that has not answered after the margin
hangs."""
from __future__ import annotations

import json
import queue
import subprocess
import threading
from dataclasses import dataclass
from pathlib import Path
from typing import IO

from .waiting import end_process

# How long a command that waits for nothing may take to answer, and how much
# longer the first one, which starts the session's Wine process.
REPLY_MARGIN_SECONDS = 10
START_SECONDS = 30
# The commands that wait, each with where its TIMEOUT_MS comes among its
# arguments (None: it waits for as long as the probe's own wait), and how
# many such waits it may take in a row.
WAITING_COMMANDS: dict[str, tuple[int | None, int]] = {
    "wait-window": (1, 1),
    "wait-gone": (1, 1),
    "wait-label": (3, 1),
    "message-box": (1, 1),
    "press-ok": (1, 1),
    "focus": (None, 1),
    "press-ctrl": (None, 1),  # focuses its window first
    "menu-items": (None, 1),
    "click-menu": (None, 1),
    "scroll": (None, 3),  # the thumb's move, its stop and the scroll's end, each a message awaited
}


class ProbeError(RuntimeError):
    """The probe session itself failed: it ended or stopped answering."""


@dataclass(frozen=True)
class Reply:
    status: int
    output: str

    @property
    def ok(self) -> bool:
        return self.status == 0


def unescape(text: str) -> str:
    """A text as the probe writes it (\\t, \\r, \\n, \\\\) back to itself."""
    out = []
    chars = iter(text)
    for c in chars:
        if c != "\\":
            out.append(c)
            continue
        e = next(chars, "")
        out.append({"t": "\t", "r": "\r", "n": "\n", "\\": "\\"}.get(e, "\\" + e))
    return "".join(out)


def command_wait_ms(words: list[str], default_wait_ms: int) -> int:
    """How long the probe itself may wait in that command (words[0])."""
    command, arguments = words[0], words[1:]
    where, waits = WAITING_COMMANDS.get(command, (None, 0))
    wait = int(arguments[where]) if where is not None and len(arguments) > where else default_wait_ms
    return wait * waits


class Probe:
    def __init__(self, exe: Path, env: dict[str, str], log: Path, loader: list[str], default_wait_ms: int) -> None:
        self.exe = exe
        self.loader = loader
        self.env = env
        self.log_path = log
        self.default_wait_ms = default_wait_ms
        self._log = open(log, "ab")
        self._process: subprocess.Popen | None = None
        self._replies: queue.Queue[bytes | None] = queue.Queue()

    def _start(self) -> subprocess.Popen:
        self._process = subprocess.Popen([*self.loader, str(self.exe), "session"], env=self.env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log)
        self._replies = queue.Queue()
        threading.Thread(target=self._read, args=(self._process.stdout, self._replies), daemon=True).start()
        return self._process

    @staticmethod
    def _read(output: IO[bytes], replies: queue.Queue[bytes | None]) -> None:
        for line in output:
            replies.put(line)
        replies.put(None)

    def call(self, *args: object) -> Reply:
        """Runs one command; its status and output as the probe gives them."""
        words = [str(a) for a in args]
        limit = command_wait_ms(words, self.default_wait_ms) / 1000 + REPLY_MARGIN_SECONDS
        process = self._process
        if process is None or process.poll() is not None:
            process = self._start()
            limit += START_SECONDS
        assert process.stdin is not None
        process.stdin.write((json.dumps(words) + "\n").encode())
        process.stdin.flush()
        try:
            line = self._replies.get(timeout=limit)
        except queue.Empty:
            self.close()
            raise ProbeError(f"the probe gave no answer to {words} in {limit:g} s") from None
        if line is None:
            self._process = None
            raise ProbeError(f"the probe session ended (status {end_process(process)}) at {words}; see {self.log_path}")
        reply = json.loads(line)
        return Reply(reply["status"], reply["output"])

    def close(self) -> None:
        """Ends the session: its input closed, it ends by itself."""
        if self._process is None:
            return
        process, self._process = self._process, None
        try:
            assert process.stdin is not None
            process.stdin.close()
        except OSError:
            pass
        end_process(process)

    def spawn(self, *args: object, stdin: int | None = None) -> subprocess.Popen:
        """A command that runs on by itself, as a process of its own, its
        lines on a pipe."""
        return subprocess.Popen([*self.loader, str(self.exe), *[str(a) for a in args]], env=self.env,
                                stdin=stdin, stdout=subprocess.PIPE, stderr=self._log)
