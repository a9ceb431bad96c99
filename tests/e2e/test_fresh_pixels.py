"""Fresh pixels only: the practice game, minimised while Gemwright plays its
board, puts up a notice meanwhile and is restored. A restored window can
show its old picture (the board) for a while, as this one does for 80 ms
(play waits 300 ms); no click may be computed from it: the first thing
Gemwright does after the restore is the notice's button, and the game counts
no stray click and no wasted swap."""
import re


def alternatives(texts) -> re.Pattern:
    return re.compile("^(" + "|".join(re.escape(t) for t in texts) + ")$")


def test_fresh_pixels(e2e):
    game, gemwright, move_text = e2e.game, e2e.gemwright, e2e.facts.move_text
    notice_text = alternatives(e2e.facts.notice_texts)
    button_text = alternatives(e2e.facts.button_texts)
    with e2e.step("play a game that shows its old frame after a restore"):
        settings = gemwright.make_settings(e2e.facts.settings_file_name, 100)
        # The game's window shows its frame from before the minimise for
        # 80 ms after each restore, as a window that has not repainted yet.
        game.start(25, "off", "--stale-frame", 80)
        gemwright.start(settings)
        status = gemwright.watch_status()
        gemwright.start_play()

    for round_number in range(1, 5):
        with e2e.step(f"round {round_number}: minimise on the board, restore onto a notice"):
            status.expect_after(status.count(), move_text, 30, "a move on the board")
            e2e.desktop.do("could not minimise the game", "minimize", game.title)
            gemwright.expect_label("lblInfo", e2e.facts.statuses['game_minimized'])
            game.request("notice")
            before = game.summary()
            line = status.count()
            e2e.desktop.do("could not restore the game", "restore", game.title)
            status.expect_after(line, notice_text, 30, "the notice's button after the restore")
            # The first move or button after the restore (a restoring window
            # may first be measured at another size, and resized).
            acts = [t for t in status.texts_after(line) if move_text.search(t) or button_text.search(t)]
            first = acts[0] if acts else ""
            e2e.check(bool(notice_text.search(first)),
                      f"after the restore Gemwright first did \"{first}\", not the notice's button")
            e2e.wait(30, "the notice to be dismissed",
                     lambda: game.summary().dialogues_dismissed > before.dialogues_dismissed)
            after = game.summary()
            e2e.check(after.stray_clicks == 0, f"stray clicks after the restore: {after}")
            e2e.check(after.wasted_swaps == 0, f"wasted swaps after the restore: {after}")
            e2e.note(f"round {round_number}: minimised on the board, restored onto a notice: "
                     f"{'|'.join(status.texts_after(line))} dismissed; no stray click")
    gemwright.stop_play()
