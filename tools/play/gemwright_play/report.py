"""The report of a session of play: the practice game's counters, and what
Gemwright's status line said meanwhile."""
from __future__ import annotations

from pathlib import Path

from gemwright_harness.facts import Facts
from gemwright_harness.game import Summary

MATCH_SIZES = (3, 4, 5)


def mouse_holds(statuses: list[tuple[int, str]], facts: Facts) -> str:
    """Time under the mouse-in-use status, from each such text to the next (the
    stop writes one), in play ticks; and how many times play held back."""
    held_ms, times, since = 0, 0, None
    for tick, text in statuses:
        if since is not None:
            held_ms += tick - since
            since = None
        if text == facts.mouse_in_use_status:
            since = tick
            times += 1
    return f"{held_ms // facts.play_tick_ms} ticks ({times} times, {held_ms} ms)"


def matches_by_size(texts: list[str], facts: Facts) -> str:
    sizes = [int(m.group(1)) for m in map(facts.swap_text.search, texts) if m]
    return "  ".join(f"{size}: {sizes.count(size)}" for size in MATCH_SIZES)


def report(summary: Summary, statuses: list[tuple[int, str]], facts: Facts, screenshot: Path, folder: Path) -> str:
    texts = [text for _, text in statuses]
    rows = [
        ("moves", f"{summary.moves} (matching swaps {summary.matching_swaps}, bomb moves {summary.bomb_moves})"),
        ("matches by size", f"{matches_by_size(texts, facts)}  (as Gemwright announced them)"),
        ("bomb moves", summary.bomb_moves),
        ("dialogues dismissed", summary.dialogues_dismissed),
        ("wasted swaps", f"{summary.wasted_swaps} (swaps that matched nothing)"),
        ("stray clicks", f"{summary.stray_clicks} (of {summary.clicks} clicks)"),
        ("held for the mouse", f"{mouse_holds(statuses, facts)} (\"{facts.mouse_in_use_status}\")"),
        ("snoozes", texts.count(facts.statuses["snoozy"])),
        ("score", f"{summary.score} (level {summary.level})"),
        ("screenshot", screenshot),
        ("all files", folder),
    ]
    return "\n".join(f"  {name:<22} {value}" for name, value in rows)
