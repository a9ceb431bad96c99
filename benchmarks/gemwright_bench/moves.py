"""Moves per minute at the top Speed (where the turn delay is 0) against the
practice game with its scheduled dialogues off, over five minutes, beside
the bound that the waits set.

Every turn writes its status text once (a move, or the button it presses),
so the status line's log, with the tick of each write, gives each turn's
kind and length. A turn starts on a play tick; the ticks that fall due
while it waits are skipped, and Wine keeps the timer on its grid, so the
next turn starts on the first tick after the turn's waits: a turn of W ms
of waits lasts (floor(W / tick) + 1) ticks."""
from __future__ import annotations

import statistics
import time
from dataclasses import dataclass

from gemwright_harness.facts import Facts
from gemwright_harness.world import World

from .bench import Bench


@dataclass(frozen=True)
class Turn:
    tick: int
    kind: str  # "move", "button" or "other"
    waits_ms: int


def turn_of(tick: int, text: str, facts: Facts) -> Turn:
    waits = facts.move_waits_ms
    if facts.swap_text.search(text):
        return Turn(tick, "move", sum(waits.values()))
    if facts.move_text.search(text):  # a colour bomb's two clicks follow each other at once
        return Turn(tick, "move", waits["first_click_settle"] + waits["second_click_settle"])
    if text in facts.button_settles_ms:
        return Turn(tick, "button", facts.button_settles_ms[text])
    return Turn(tick, "other", 0)


def turn_length(waits_ms: int, tick_ms: int) -> int:
    return (waits_ms // tick_ms + 1) * tick_ms


def per_minute(moves: int, ms: int) -> str:
    return f"{moves * 60000 / ms:.2f}"


def run(bench: Bench, world: World) -> None:
    facts = world.facts
    seconds = bench.full_or_quick(300, 12)
    world.game.start(2, "off")
    world.gemwright.start(world.gemwright.make_settings(facts.settings_file_name, facts.max_setting_value))
    status = world.gemwright.watch_status()
    world.gemwright.start_play()
    time.sleep(bench.full_or_quick(10, 3))
    before = world.game.summary()
    start = status.count()
    time.sleep(seconds)
    after = world.game.summary()
    end = status.count()
    window = status.after(start)[:end - start]
    world.gemwright.stop_play()
    (world.dir / "turns.log").write_text("".join(f"{tick}\t{text}\n" for tick, text in window))

    tick_ms = facts.play_tick_ms
    turns = [turn_of(tick, text, facts) for tick, text in window]
    # The last turn is still under way: the turns before it are measured.
    measured = turns[:-1]
    moves = [t for t in measured if t.kind == "move"]
    world.check(bool(moves), "no move in the window")
    gaps = sorted(b.tick - a.tick for a, b in zip(turns, turns[1:]) if a.kind == b.kind == "move")
    world.check(bool(gaps), "no two moves in a row in the window")
    took = turns[-1].tick - turns[0].tick
    bound = sum(turn_length(t.waits_ms, tick_ms) for t in measured)
    late_ms = turn_length(sum(facts.move_waits_ms.values()), tick_ms) + tick_ms // 2

    bench.report("moves in the window (summary / status log)", f"{after.moves - before.moves} / {len(moves)}",
                 f"{after.dialogues_dismissed - before.dialogues_dismissed} dialogues dismissed")
    bench.report("moves per minute, measured", per_minute(len(moves), took), f"over {took} ms of turns")
    bench.report("moves per minute, bound of the waits", per_minute(len(moves), bound),
                 f"the same turns at their bound: {bound} ms")
    bench.report("measured / bound", f"{bound / took:.3f}")
    bench.report("move to next move (ms): median", gaps[(len(gaps) + 1) // 2 - 1],
                 f"mean {statistics.mean(gaps):.1f}, from {gaps[0]} to {gaps[-1]}, {len(gaps)} pairs")
    bench.report(f"move to next move: later than {late_ms} ms", sum(1 for g in gaps if g > late_ms),
                 f"of {len(gaps)}")
    bench.report("turns of other kinds", sum(1 for t in measured if t.kind == "other"))
