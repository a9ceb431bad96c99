"""The game's process stands still now and then while Gemwright plays, as on
a busy machine: once it goes on, Wine reports Gemwright's pointer moves of
the stall again, late, as the device's. They are no user's hand: play never
holds back for them, and the pointer always goes back where it was."""
import os
import signal

from gemwright_harness.waiting import now_ms

STALLS = 6
# Longer than the second that the pointer must stand still before a click
# (kMouseStillMs), so that a late report could hold play back; shorter than
# the three seconds that the program's places stay its own (kOwnPlaceMs).
STALL_SECONDS = 2.0
BETWEEN_SECONDS = 1.5


def test_stalled_game(e2e):
    facts = e2e.facts
    in_use = facts.mouse_in_use_status
    with e2e.step("play at the default Speed, the pointer at its start place"):
        status = e2e.play_to_first_move(9, facts.default_speed)
        left, top, _, _ = e2e.game.render_rect()
        dx, dy = facts.start_pointer_offset
        pointer = (left + dx, top + dy)
        e2e.wait(30, f"the pointer at its start place {pointer}", lambda: e2e.desktop.cursor() == pointer)
        first_line = status.count()
        clicks_before = e2e.game.summary().clicks

    with e2e.step(f"stop the game's process {STALLS} times for {STALL_SECONDS:g} s while Gemwright plays"):
        moves_in_stalls = 0
        began = now_ms()
        for _ in range(STALLS):
            line = status.count()
            os.kill(e2e.game.pid, signal.SIGSTOP)
            try:
                e2e.observe(STALL_SECONDS)
            finally:
                os.kill(e2e.game.pid, signal.SIGCONT)
            moves_in_stalls += sum(1 for text in status.texts_after(line) if facts.move_text.search(text))
            e2e.observe(BETWEEN_SECONDS)
        e2e.check(e2e.gemwright.running(), "Gemwright ended while the game stood still")
        e2e.gemwright.stop_play()
        played_ms = now_ms() - began

    with e2e.step("check that play went on and nothing took the stalls' reports for a hand"):
        texts = status.texts_after(first_line)
        clicks = e2e.game.summary().clicks - clicks_before
        e2e.check(moves_in_stalls >= 1, "no move was made while the game stood still: the stalls tested nothing")
        held = texts.count(in_use)
        e2e.check(held == 0, f"play held back {held} times for the stalled game's late reports: {'|'.join(texts)}")
        at_end = e2e.desktop.cursor()
        e2e.check(at_end == pointer, f"the pointer was not put back after the clicks: it is at {at_end}, not {pointer}")
        e2e.note(f"{clicks} clicks in {played_ms} ms, {moves_in_stalls} moves shown while the game stood still; "
                 f"never \"{in_use}\"; the pointer back at {pointer}")
