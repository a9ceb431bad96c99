"""Options > Picture writes the snapshot file beside the program: the whole
screen, without Gemwright's own window, and gemwright-inspect reads in it
the board that the practice game holds."""
from gemwright_harness.bitmap import Bitmap
from gemwright_harness.inspector import board_text, inspect


def test_picture(e2e):
    facts = e2e.facts
    game, gemwright, desktop = e2e.game, e2e.gemwright, e2e.desktop
    colour = facts.normal_colour  # Gemwright's window and labels
    with e2e.step("play a few moves"):
        game.start(19, "off")
        gemwright.start()
        status = gemwright.watch_status()
        # A few moves, so that the board is not the one the game starts with.
        gemwright.start_play()
        line = status.count()
        e2e.wait(60, "three moves",
                 lambda: sum(1 for t in status.texts_after(line) if facts.move_text.search(t)) >= 3)
        gemwright.stop_play()
        # The game only changes when clicked; once stopped, its board stays.
        summary = game.summary()
        e2e.check(summary.screen == facts.board_screen, f"the game does not show its board: {summary}")

    with e2e.step("Gemwright's window on the screen"):
        screen_file = e2e.dir / "with-gemwright.bmp"
        width, height = desktop.numbers(2, "screenshot size", "screenshot", desktop.winpath(screen_file))
        window = desktop.numbers(4, "rectangle of Gemwright's window", "window-rect", gemwright.title)
        seen = Bitmap.read(screen_file).count_colour(window, colour)
        e2e.check(seen > 0, "Gemwright's colour is not to be seen in its window on the screen")

    with e2e.step("Options > Picture"):
        gemwright.choose(facts.menu["options"], facts.menu["picture"])
        message = gemwright.expect_message(facts.picture_title)
        gemwright.expect_label("lblInfo", facts.statuses['picture_saved'])
        picture = gemwright.folder / facts.snapshot_file_name
        e2e.check(picture.is_file(), f"no {facts.snapshot_file_name} beside gemwright.exe")
        named = desktop.winpath(gemwright.folder) + "\\" + facts.snapshot_file_name
        e2e.check(named in message, f"the message does not name {named}: {message}")

    with e2e.step("the picture: the screen without Gemwright's window"):
        bitmap = Bitmap.read(picture)
        e2e.check(bitmap.size == (width, height), f"the picture is {bitmap.size}, the screen {(width, height)}")
        left_over = bitmap.count_colour(window, colour)
        e2e.check(left_over == 0, f"{left_over} pixels of Gemwright's window in the picture")
        e2e.note(f"{facts.snapshot_file_name}: {width} x {height}, Gemwright's window not in it "
                 f"({seen} of its pixels on the screen)")

    with e2e.step("gemwright-inspect reads the game's board in the picture"):
        left, top, _, _ = game.render_rect()
        report = inspect(e2e, picture, "--origin", f"{left},{top}")
        e2e.check("board" in report, f"gemwright-inspect read no board: {report}")
        read_board = board_text(report)
        e2e.check(read_board == summary.board,
                  f"the picture's board is read as\n  {read_board}\nthe game holds\n  {summary.board}")
        e2e.note(f"gemwright-inspect reads the game's board: {summary.board}")
