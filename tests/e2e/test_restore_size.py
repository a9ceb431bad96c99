"""A restore is measured when it has settled: the practice game, minimised
and restored while Gemwright plays at the user's defaults, stands at two
thirds of its size for a moment after each restore before it takes its own
size back, as a window that is still being restored. Its render area was
already 848 x 600 before the minimise, so Gemwright must never resize it:
no "Resizing browser" after any restore, and the render area stays whole."""
import re

from gemwright_harness.texts import MOVE_TEXT


def test_restore_size(e2e):
    resizing = e2e.facts.statuses['resizing']
    width, height = e2e.facts.game_area
    buttons = "|".join(re.escape(t) for t in e2e.facts.button_texts)
    acted = re.compile(f"{MOVE_TEXT.pattern}|^({buttons})$")
    with e2e.step("play at the defaults a game whose restores settle late"):
        settings = e2e.make_settings(e2e.facts.settings_file_name, e2e.facts.default_speed)
        e2e.start_game(31, "on", "--restore-unsettled", 400)
        e2e.start_gemwright(settings)
        status = e2e.watch_status()
        e2e.start_play()
        e2e.wait(30, "the render area at 848 x 600", lambda: e2e.render_area_is(width, height))
        e2e.expect_status_after(0, MOVE_TEXT, 30, "a first move")
        first_line = status.count()

    for round_number in range(1, 6):
        with e2e.step(f"round {round_number}: minimise and restore a window of the right size"):
            e2e.wait(30, "the render area at 848 x 600", lambda: e2e.render_area_is(width, height))
            e2e.do("could not minimise the game", "minimize", e2e.game_title)
            e2e.expect_label("lblInfo", e2e.facts.statuses['game_minimized'])
            line = status.count()
            e2e.do("could not restore the game", "restore", e2e.game_title)
            # Settled again, and Gemwright back at play on it.
            e2e.wait(30, "the render area at 848 x 600 after the restore",
                     lambda: e2e.render_area_is(width, height))
            e2e.wait(30, "a move or a dialogue's button after the restore",
                     lambda: any(acted.search(t) for t in status.texts_after(line)))
            texts = status.texts_after(line)
            e2e.check(resizing not in texts,
                      f"round {round_number}: the browser was resized after a restore of a window of the right "
                      f"size: {' | '.join(texts)}")
            e2e.note(f"round {round_number}: after the restore: {' | '.join(texts[:4])}")
    with e2e.step("play on a while after the last restore"):
        line = status.count()
        e2e.expect_status_after(line, MOVE_TEXT, 30, "a move after the rounds")
        e2e.check(resizing not in status.texts_after(first_line), "the browser was resized during the rounds")
    summary = e2e.game_summary()
    e2e.check(summary.stray_clicks == 0 and summary.wasted_swaps == 0, f"after the restores: {summary}")
    e2e.stop_play()
