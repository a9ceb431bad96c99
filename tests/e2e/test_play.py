"""Gemwright plays the practice game at the user's default Speed, dialogues
on, for about a minute, nobody at the mouse: it sizes the browser's render
area to the game area, points at the game and beeps once, makes only
matching swaps, dismisses every dialogue, clicks nothing beside its targets,
never holds back for a mouse nobody touches, and shows its moves in the
status line."""
import os
import re

from gemwright_harness.desktop import Beeps
from gemwright_harness.waiting import now_ms

PLAY_SECONDS = float(os.environ.get("E2E_PLAY_SECONDS", "60"))


def test_play(e2e):
    facts = e2e.facts
    game, gemwright = e2e.game, e2e.gemwright
    width, height = facts.game_area
    button_text = re.compile("^(" + "|".join(re.escape(t) for t in facts.button_texts) + ")$")
    # At the default Speed, the most a swap and a dialogue's button after it
    # take, each turn on a play tick: a move is made at least this often.
    most_ms_a_move = (facts.swap_ms(facts.default_speed)[1] + facts.button_ms(facts.default_speed) +
                      2 * facts.play_tick_ms)

    with e2e.step("start the game in a browser window of another size, and Gemwright"):
        settings = gemwright.make_settings(facts.settings_file_name, facts.default_speed)
        beeps = Beeps(e2e)
        # Dialogues after one move in five, besides the level and game-over screens.
        game.start(7, "0.2")
        # Gemwright has to bring the render area to the game area's size itself.
        e2e.desktop.do("could not resize the browser window", "resize", game.title, 990, 720)
        e2e.wait(30, "the browser window to take its new size", lambda: not game.render_area_is(width, height))
        gemwright.start(settings)
        status = gemwright.watch_status()

    with e2e.step("start play: resize, point, beep"):
        # The pointer starts elsewhere, so that its move to the game can be seen.
        e2e.desktop.do("could not move the pointer", "move-cursor", 5, 5)
        e2e.check(beeps.count() == 0, "a beep before Start")
        gemwright.start_play()
        play_started = now_ms()
        e2e.wait(30, f"the render area to be brought to {width} x {height}", lambda: game.render_area_is(width, height))
        e2e.check(status.seen_after(0, "^" + re.escape(facts.statuses['resizing']) + "$"),
                  f"no \"{facts.statuses['resizing']}\" before the render area changed size")
        left, top, _, _ = game.render_rect()
        dx, dy = facts.start_pointer_offset
        pointer = (left + dx, top + dy)
        e2e.wait(30, f"the pointer at the game origin + ({dx}, {dy}), {pointer}",
                 lambda: e2e.desktop.cursor() == pointer)
        e2e.wait(30, "the start beep", lambda: beeps.count() >= 1)
        e2e.note(f"render area {width} x {height} at {left},{top}; pointer at {pointer}; beeped")

    with e2e.step("play for a while"):
        def played_long_enough() -> bool:
            e2e.check(gemwright.running(), "Gemwright ended during play")
            return now_ms() - play_started >= PLAY_SECONDS * 1000

        e2e.wait(PLAY_SECONDS + 30, f"{PLAY_SECONDS:g} s of play", played_long_enough)

        # A moment with the board showing proves that every dialogue shown so
        # far was dismissed: the game leaves a dialogue only by a click on its button.
        def board_summary():
            summary = game.summary()
            return summary if summary.screen == facts.board_screen else None

        on_board = e2e.wait(60, "the board with no dialogue over it", board_summary)
        gemwright.stop_play()
        played_ms = now_ms() - play_started
        final = game.summary()
        e2e.note(f"with the board showing: {on_board}")
        e2e.note(f"at the end: {final}")

    with e2e.step("check what was played"):
        texts = status.texts_after(0)
        e2e.check(final.moves >= played_ms // most_ms_a_move,
                  f"only {final.moves} moves in the {played_ms} ms of play at Speed {facts.default_speed}, "
                  f"less than one in {most_ms_a_move} ms")
        e2e.check(final.wasted_swaps == 0, f"swaps that matched nothing: {final}")
        e2e.check(final.stray_clicks == 0, f"clicks beside any target: {final}")
        e2e.check(final.matching_swaps + final.bomb_moves == final.moves,
                  f"moves that were neither matching swaps nor bomb moves: {final}")
        e2e.check(on_board.dialogues_dismissed >= 1, "not even the new-game dialogue was dismissed")
        held = texts.count(facts.mouse_in_use_status)
        e2e.check(held == 0, f"play held back {held} times for a mouse nobody touched")
        e2e.check(final.unpaired_clicks in (0, 1),
                  f"{final.unpaired_clicks} clicks that made no move and dismissed nothing")
        move_texts = [t for t in texts if facts.move_text.search(t)]
        button_texts = [t for t in texts if button_text.search(t)]
        # Each text comes before its clicks; play may stop between the two.
        e2e.check(len(move_texts) - 1 <= final.moves <= len(move_texts),
                  f"{len(move_texts)} move texts in the status line for {final.moves} moves")
        e2e.check(len(button_texts) - 1 <= final.dialogues_dismissed <= len(button_texts),
                  f"{len(button_texts)} button texts in the status line for {final.dialogues_dismissed} "
                  "dialogues dismissed")
        at_end = e2e.desktop.cursor()
        e2e.check(at_end == pointer, f"the pointer was not put back after the clicks: it is at {at_end}, not {pointer}")
        e2e.check(beeps.count() == 1, f"{beeps.count()} beeps for one Start")
        e2e.note(f"{final.moves} moves in {played_ms} ms of play ({len(move_texts)} move texts, e.g. "
                 f"\"{move_texts[0] if move_texts else ''}\"), {final.dialogues_dismissed} dialogues dismissed, "
                 f"no wasted swaps, no stray clicks, never \"{facts.mouse_in_use_status}\"")
