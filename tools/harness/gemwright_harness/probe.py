"""desktop-probe.exe as one long-lived session: a JSON array a line in, one
JSON object {"status", "output"} a line out. Its commands that run on and
on (watch-label, cover, wait-ctrl, wait-button, hold-file, hold-running-copy-marker) are
processes of their own."""
from __future__ import annotations

import json
import queue
import subprocess
import threading
from dataclasses import dataclass
from pathlib import Path

from .wine import WINE_LOADER

# A reply that takes longer than the command's own time limit and this
# much more means the probe hangs.
REPLY_MARGIN_SECONDS = 60
DEFAULT_TIMEOUT_MS = 10000  # the probe's own default for its waits


class ProbeError(RuntimeError):
    """The probe session itself failed: it ended or stopped answering."""


@dataclass(frozen=True)
class Reply:
    status: int
    output: str

    @property
    def ok(self) -> bool:
        return self.status == 0

    @property
    def lines(self) -> list[str]:
        return self.output.splitlines()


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


class Probe:
    def __init__(self, exe: Path, env: dict[str, str], log: Path, loader: list[str] | None = None) -> None:
        self.exe = exe
        self.loader = loader or [WINE_LOADER]
        self.env = env
        self.log_path = log
        self._log = open(log, "ab")
        self._process: subprocess.Popen | None = None
        self._replies: queue.Queue = queue.Queue()
        self.calls = 0

    def _start(self) -> None:
        self._process = subprocess.Popen([*self.loader, str(self.exe), "session"], env=self.env,
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log)
        self._replies = queue.Queue()
        threading.Thread(target=self._read, args=(self._process, self._replies), daemon=True).start()

    @staticmethod
    def _read(process: subprocess.Popen, replies: queue.Queue) -> None:
        for line in process.stdout:
            replies.put(line)
        replies.put(None)

    def call(self, *args: object, timeout_ms: int | None = None) -> Reply:
        """Runs one command; its status and output as the probe gives them."""
        if self._process is None or self._process.poll() is not None:
            self._start()
        words = [str(a) for a in args]
        self._process.stdin.write((json.dumps(words) + "\n").encode())
        self._process.stdin.flush()
        self.calls += 1
        limit = (timeout_ms or DEFAULT_TIMEOUT_MS) / 1000 + REPLY_MARGIN_SECONDS
        try:
            line = self._replies.get(timeout=limit)
        except queue.Empty:
            self.close()
            raise ProbeError(f"the probe gave no answer to {words} in {limit:g} s") from None
        if line is None:
            status = self._process.wait()
            self._process = None
            raise ProbeError(f"the probe session ended (status {status}) at {words}; see {self.log_path}")
        reply = json.loads(line)
        return Reply(reply["status"], reply["output"])

    def close(self) -> None:
        if self._process is None:
            return
        try:
            self._process.stdin.close()
            self._process.wait(timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            self._process.kill()
            self._process.wait()
        self._process = None

    def spawn(self, *args: object, stdout=subprocess.PIPE, stdin=None) -> subprocess.Popen:
        """A command that runs on by itself, as a process of its own."""
        return subprocess.Popen([*self.loader, str(self.exe), *[str(a) for a in args]], env=self.env,
                                stdin=stdin, stdout=stdout, stderr=self._log)
