"""A restore is measured when it has settled: the practice game, minimised
and restored while Gemwright plays at the user's defaults, stands at two
thirds of its size for a moment after each restore before it takes its own
size back, as a window that is still being restored. Its render area was
already 848 x 600 before the minimise, so Gemwright must never resize it:
no "Resizing browser" after any restore, and the render area stays whole."""
import re


def test_restore_size(e2e):
    game, gemwright, move_text = e2e.game, e2e.gemwright, e2e.facts.move_text
    resizing = e2e.facts.statuses['resizing']
    width, height = e2e.facts.game_area
    buttons = "|".join(re.escape(t) for t in e2e.facts.button_texts)
    acted = re.compile(f"{move_text.pattern}|^({buttons})$")
    with e2e.step("play at the defaults a game whose restores settle late"):
        settings = gemwright.make_settings(e2e.facts.settings_file_name, e2e.facts.default_speed)
        game.start(31, "on", "--restore-unsettled", 400)
        gemwright.start(settings)
        status = gemwright.watch_status()
        gemwright.start_play()
        e2e.wait(30, f"the render area at {width} x {height}", lambda: game.render_area_is(width, height))
        status.expect_after(0, move_text, 30, "a first move")
        first_line = status.count()

    for round_number in range(1, 6):
        with e2e.step(f"round {round_number}: minimise and restore a window of the right size"):
            e2e.wait(30, f"the render area at {width} x {height}", lambda: game.render_area_is(width, height))
            e2e.desktop.do("could not minimise the game", "minimize", game.title)
            gemwright.expect_label("lblInfo", e2e.facts.statuses['game_minimized'])
            line = status.count()
            e2e.desktop.do("could not restore the game", "restore", game.title)
            # Settled again, and Gemwright back at play on it.
            e2e.wait(30, f"the render area at {width} x {height} after the restore",
                     lambda: game.render_area_is(width, height))
            e2e.wait(30, "a move or a dialogue's button after the restore",
                     lambda: any(acted.search(t) for t in status.texts_after(line)))
            texts = status.texts_after(line)
            e2e.check(resizing not in texts,
                      f"round {round_number}: the browser was resized after a restore of a window of the right "
                      f"size: {' | '.join(texts)}")
            e2e.note(f"round {round_number}: after the restore: {' | '.join(texts[:4])}")
    with e2e.step("play on a while after the last restore"):
        line = status.count()
        status.expect_after(line, move_text, 30, "a move after the rounds")
        e2e.check(resizing not in status.texts_after(first_line), "the browser was resized during the rounds")
    summary = game.summary()
    e2e.check(summary.stray_clicks == 0 and summary.wasted_swaps == 0, f"after the restores: {summary}")
    gemwright.stop_play()
