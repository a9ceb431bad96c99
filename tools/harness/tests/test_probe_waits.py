"""How long the harness waits for the probe's reply: as long as the command
itself may wait, and a margin. A command that only asks the desktop is given
the margin alone, so that a probe that hangs is found out in seconds; one
that waits, its own wait beside it. Here the probe is a stand-in program
that never answers, and the margins are cut short."""
from __future__ import annotations

import sys
import time
from pathlib import Path
from typing import Iterator

import pytest
from gemwright_harness import probe
from gemwright_harness.probe import Probe, ProbeError, command_wait_ms

DEFAULT_WAIT_MS = 7000  # a default of the test's own, to tell it from the others

# Titles and texts of the test's own, no program's.
WAITS = [
    (["window-rect", "A window"], 0),
    (["child-rect", "A window", "AClass"], 0),
    (["screenshot", "Z:\\tmp\\screen.png"], 0),
    (["post-app", "A window", "1"], 0),
    (["wait-window", "A window", "30000"], 30000),
    (["wait-gone", "A window"], DEFAULT_WAIT_MS),
    (["wait-label", "A window", "lblInfo", "A text", "5000"], 5000),
    (["message-box", "A window", "0"], 0),
    (["press-ok", "A box"], DEFAULT_WAIT_MS),
    (["focus", "A window"], DEFAULT_WAIT_MS),
    (["click-menu", "A window", "&File", "&Open"], DEFAULT_WAIT_MS),
    (["scroll", "A window", "80"], 3 * DEFAULT_WAIT_MS),
]


@pytest.mark.parametrize("words, wait_ms", WAITS)
def test_a_command_is_given_its_own_wait(words, wait_ms):
    assert command_wait_ms(words, DEFAULT_WAIT_MS) == wait_ms


@pytest.fixture
def silent_probe(tmp_path: Path, monkeypatch) -> Iterator[Probe]:
    """A probe session that takes every command and answers none."""
    monkeypatch.setattr(probe, "REPLY_MARGIN_SECONDS", 0.5)
    monkeypatch.setattr(probe, "START_SECONDS", 0.5)
    program = tmp_path / "silent.py"
    program.write_text("import sys\nfor line in sys.stdin:\n    pass\n")
    silent = Probe(Path("session-of-none"), {}, tmp_path / "probe.log", [sys.executable, str(program)],
                   DEFAULT_WAIT_MS)
    yield silent
    silent.close()


@pytest.mark.parametrize("words, least, most", [
    (["window-rect", "A window"], 0.9, 3),  # the start's margin and the reply's
    (["wait-gone", "A window", "1500"], 2.4, 5),  # and the command's own wait
])
def test_a_probe_that_does_not_answer_fails_after_the_wait_and_the_margin(silent_probe, words, least, most):
    started = time.monotonic()
    with pytest.raises(ProbeError, match="gave no answer"):
        silent_probe.call(*words)
    assert least <= time.monotonic() - started < most
