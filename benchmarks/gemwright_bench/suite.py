"""The benchmarks by name: how each runs, and the sets that run-all runs."""
from __future__ import annotations

from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Union

from gemwright_harness.world import World

from . import (cpu_play, decision, idle, memory, memory_growth, moves, origin_search, png_bomb, screen_copy,
               server_requests)
from .bench import Bench


@dataclass(frozen=True)
class Native:
    """A benchmark of the native build, given its folder."""
    run: Callable[[Bench, Path], None]
    targets: tuple[str, ...]  # what it needs of that build


@dataclass(frozen=True)
class OnWine:
    """A benchmark of the Windows programs, given a world in a Wine session."""
    run: Callable[[Bench, World], None]
    # The displays of its full run, a run each; else one run on the default
    # display. SCREEN_SIZE, and the quick run's display, stand for them all.
    screens: tuple[tuple[int, int], ...] = ()
    named_by_screen: bool = False  # its runs' figures under NAME-WIDTHxHEIGHT
    own_session: bool = False  # even in the quick run, whose session all others share


Benchmark = Union[Native, OnWine]

BENCHMARKS: dict[str, Benchmark] = {
    "decision": Native(decision.run, ("decision_benchmark",)),
    "memory-growth": Native(memory_growth.run, ("memory_growth",)),
    "origin-search": Native(origin_search.run, ("origin_search_benchmark", "gemwright-inspect")),
    "png-bomb": Native(png_bomb.run, ("gemwright-inspect",)),
    "screen-copy": OnWine(screen_copy.run, screens=((1280, 1024), (3840, 2160)), named_by_screen=True),
    "cpu-play": OnWine(cpu_play.run),
    "moves": OnWine(moves.run),
    "idle": OnWine(idle.run),
    "memory": OnWine(memory.run, screens=((3840, 2160),)),
    "server-requests": OnWine(server_requests.run, own_session=True),
}

# What run-all runs unless told otherwise; png-bomb and server-requests
# (whose traced server slows everything else) run only by name.
NATIVE_SET = ("decision", "memory-growth", "origin-search")
WINDOWS_SET = ("screen-copy", "cpu-play", "moves", "idle", "memory")
