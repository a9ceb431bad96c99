"""What a failed wait for the status watcher says of the watcher's process:
its state and threads while it runs, "gone" once it has ended."""
from __future__ import annotations

import subprocess
import sys

from gemwright_harness.gemwright import process_state


def test_a_running_process_says_its_state_and_threads():
    sleeper = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(30)"])
    try:
        state, threads = process_state(sleeper.pid).split(", ")
        assert state[0] in "RSD", state
        assert int(threads) >= 1
    finally:
        sleeper.kill()
        sleeper.wait()


def test_an_ended_process_is_gone():
    ended = subprocess.Popen([sys.executable, "-c", "pass"])
    ended.wait()
    assert process_state(ended.pid) == "gone"
