"""gemwright-inspect.exe run under Wine on a picture as its user runs it, and
the board of its report written as the practice game's summary writes boards."""
from __future__ import annotations

import json
from pathlib import Path
from typing import TYPE_CHECKING, Any

if TYPE_CHECKING:
    from .world import World


def inspect(world: World, picture: Path, *options: object) -> dict[str, Any]:
    """The inspector's --json report on the picture; a failure when it gives none."""
    run = world.desktop.run([world.build.inspect, world.desktop.winpath(picture), *options, "--json"],
                            "gemwright-inspect", capture_output=True)
    world.check(run.returncode == 0, f"gemwright-inspect failed ({run.returncode}): {run.stdout!r} {run.stderr!r}")
    report: dict[str, Any] = json.loads(run.stdout)
    return report


def board_text(report: dict[str, Any]) -> str:
    """The board of the report: cells in reading order, "." for an empty
    cell, "*" after a blocked one, rows separated by " / "."""
    rows = []
    for codes, blocked in zip(report["board"], report["blocked"]):
        rows.append(" ".join(("." if code == -1 else str(code)) + ("*" if cell_blocked else "")
                             for code, cell_blocked in zip(codes, blocked)))
    return " / ".join(rows)
