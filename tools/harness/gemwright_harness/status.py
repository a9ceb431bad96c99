"""Gemwright's status line followed: every text it writes into lblInfo, as
(tick ms, text), read from the probe's watch-label process as it comes, and
the waits for texts to come."""
from __future__ import annotations

import re
import subprocess
import threading
from pathlib import Path
from typing import IO, TYPE_CHECKING

from .probe import unescape

if TYPE_CHECKING:
    from .world import World

SHOWN_SECONDS = 30  # for a status text to be shown


class StatusWatch:
    def __init__(self, world: World, process: subprocess.Popen, log: Path) -> None:
        self.world = world
        self.log = log
        self._lines: list[tuple[int, str]] = []
        self._lock = threading.Lock()
        assert process.stdout is not None
        threading.Thread(target=self._read, args=(process.stdout,), daemon=True).start()

    def _read(self, output: IO[bytes]) -> None:
        with open(self.log, "w", encoding="utf-8") as log:
            for raw in output:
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

    def last(self, count: int = 8) -> str:
        """The last texts, for a failure's message."""
        texts = self.texts_after(max(0, self.count() - count))
        return f"the last status texts: {' | '.join(texts)}" if texts else "no status text seen"

    def swap_gaps(self, line: int) -> list[int]:
        """The ms from each swap's text to the next move's, with nothing in between."""
        swap, move = self.world.facts.swap_text, self.world.facts.move_text
        gaps: list[int] = []
        last = None
        for tick, text in self.after(line):
            if last is not None and move.search(text):
                gaps.append(tick - last)
            last = tick if swap.search(text) else None
        return gaps

    def expect_shown(self, text: str, seconds: float = SHOWN_SECONDS) -> int:
        """Waits until lblInfo shows `text` and the watcher, which reports a
        moment later, has it as its latest line; returns the watcher's line
        count then, after which every text is a new one."""
        self.world.gemwright.expect_label("lblInfo", text, seconds)
        self.world.wait(seconds, f"the status watcher to report \"{text}\"", lambda: self.latest() == text)
        return self.count()

    def expect_after(self, line: int, pattern: str | re.Pattern, seconds: float = SHOWN_SECONDS,
                     what: str = "") -> None:
        """Waits for a text like `pattern` after the watcher's line `line`."""
        self.world.wait(seconds, what or f"a status text like /{getattr(pattern, 'pattern', pattern)}/",
                        lambda: self.seen_after(line, pattern))
