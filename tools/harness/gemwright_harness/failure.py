"""Failures that say which test step they happened in."""
from __future__ import annotations

import contextlib


class CheckFailure(AssertionError):
    """A check of a test or a command that did not hold."""


class Steps:
    """The step a test is at, named in every failure raised meanwhile."""

    def __init__(self, test: str) -> None:
        self.test = test
        self.current = "setting up"

    @contextlib.contextmanager
    def step(self, name: str):
        outer = self.current
        self.current = name
        try:
            yield
        finally:
            self.current = outer

    def fail(self, message: str) -> CheckFailure:
        return CheckFailure(f"[{self.test}] at step '{self.current}': {message}")
