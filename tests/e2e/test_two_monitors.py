"""On a desktop of two monitors, Gemwright plays the practice game on the
second one at the user's default Speed, dialogues on: the start signal, only
matching swaps, dialogues dismissed, no stray click. Moved so that it
straddles the two monitors, the game gives "Game off screen" and takes no
click; moved back, play goes on. Picture then holds both monitors, and
gemwright-inspect finds the game in it without being told where."""
from gemwright_harness.bitmap import Bitmap
from gemwright_harness.desktop import Beeps
from gemwright_harness.inspector import board_text, inspect
from gemwright_harness.wine import TWO_MONITORS

PLAY_SECONDS = 30
OBSERVE_SECONDS = 2  # several play ticks


def monitors(e2e) -> list[list[int]]:
    """The monitors as Gemwright's platform layer reads them: left, top,
    right, bottom (the DPI after them is left out)."""
    lines = e2e.desktop.do("could not list the monitors", "monitors").strip().splitlines()
    return [[int(n) for n in line.split()[:4]] for line in lines]


def test_two_monitors(e2e_two_monitors):
    e2e = e2e_two_monitors
    facts = e2e.facts
    game, gemwright, desktop = e2e.game, e2e.gemwright, e2e.desktop
    (first_width, first_height), (second_width, second_height) = TWO_MONITORS
    second = [first_width, 0, first_width + second_width, second_height]

    def stop_on_the_board():
        """Stops play with the board showing, for the picture: stopped on a
        dialogue, play goes on until the board shows again. The summary then."""
        for _ in range(5):
            gemwright.stop_play()
            stopped = game.summary()
            if stopped.screen == facts.board_screen:
                return stopped
            gemwright.start_play()
            e2e.wait(30, "the board again", lambda: game.summary().screen == facts.board_screen)
        raise e2e.fail("play stopped on a dialogue five times running")

    with e2e.step("the desktop has two monitors side by side"):
        found = monitors(e2e)
        e2e.check(found == [[0, 0, first_width, first_height], second], f"the monitors are {found}")

    def move_render_area_to(left: int, top: int) -> None:
        """Moves the game's window so that its render area's top left lands there."""
        window_left, window_top, _, _ = desktop.numbers(4, "the game window's rectangle", "window-rect", game.title)
        area_left, area_top, _, _ = game.render_rect()
        desktop.do("could not move the game", "move", game.title, window_left + left - area_left,
                   window_top + top - area_top)
        e2e.wait(30, f"the render area at {left},{top}", lambda: game.render_rect()[:2] == [left, top])

    with e2e.step("the game on the second monitor, Gemwright on the first"):
        settings = gemwright.make_settings(facts.settings_file_name, facts.default_speed)
        beeps = Beeps(e2e)
        game.start(23, "0.2")
        width, height = facts.game_area
        e2e.wait(30, "the render area to have the game area's size", lambda: game.render_area_is(width, height))
        on_second = (second[0] + 60, 60)
        move_render_area_to(*on_second)
        gemwright.start(settings)
        status = gemwright.watch_status()

    with e2e.step("play on the second monitor"):
        desktop.do("could not move the pointer", "move-cursor", 5, 5)
        gemwright.start_play()
        dx, dy = facts.start_pointer_offset
        pointer = (on_second[0] + dx, on_second[1] + dy)
        e2e.wait(30, f"the pointer at the game origin + ({dx}, {dy}), {pointer}", lambda: desktop.cursor() == pointer)
        e2e.wait(30, "the start beep", lambda: beeps.count() >= 1)
        status.expect_after(0, facts.move_text, 30, "a first move")
        e2e.observe(PLAY_SECONDS)

        def board_summary():
            summary = game.summary()
            return summary if summary.screen == facts.board_screen else None

        # Seen on the board, every dialogue shown so far was dismissed.
        played = e2e.wait(60, "the board with no dialogue over it", board_summary)
        e2e.check(played.moves > 0, f"no move on the second monitor: {played}")
        e2e.check(played.wasted_swaps == 0, f"swaps that matched nothing: {played}")
        e2e.check(played.stray_clicks == 0, f"clicks beside any target: {played}")
        e2e.check(played.matching_swaps + played.bomb_moves == played.moves,
                  f"moves that were neither matching swaps nor bomb moves: {played}")
        e2e.check(played.dialogues_dismissed >= 1, f"not even the new-game dialogue was dismissed: {played}")
        e2e.note(f"on the second monitor: {played}")

    with e2e.step("the game straddles the two monitors"):
        # Half of the game area on each.
        move_render_area_to(first_width - width // 2, 60)
        line, after, observed = e2e.expect_waiting(facts.statuses['game_off_screen'], OBSERVE_SECONDS)
        e2e.note(f"straddling: \"{facts.statuses['game_off_screen']}\", no click in the {observed.ms} ms observed")

    with e2e.step("moved back, play goes on"):
        move_render_area_to(*on_second)
        status.expect_after(line, facts.move_text, 30, "a move once the game was back on one monitor")
        e2e.wait(30, "a click once the game was back", lambda: game.summary().clicks > after)
        e2e.check(beeps.count() == 1, f"{beeps.count()} beeps for one Start")
        summary = stop_on_the_board()
        e2e.check(summary.stray_clicks == 0, f"clicks beside any target: {summary}")
        e2e.check(summary.wasted_swaps == 0, f"swaps that matched nothing: {summary}")

    with e2e.step("Picture holds both monitors"):
        gemwright.choose(facts.menu["options"], facts.menu["picture"])
        gemwright.expect_message(facts.picture_title)
        gemwright.expect_label("lblInfo", facts.statuses['picture_saved'])
        picture = gemwright.folder / facts.snapshot_file_name
        size = Bitmap.read(picture).size
        whole = (first_width + second_width, max(first_height, second_height))
        e2e.check(size == whole, f"the picture is {size}, the two monitors {whole}")

    with e2e.step("gemwright-inspect finds the game in the picture"):
        report = inspect(e2e, picture)
        e2e.check(report.get("origin") == list(on_second),
                  f"gemwright-inspect found the game at {report.get('origin')}, not at {on_second}")
        read_board = board_text(report)
        e2e.check(read_board == summary.board,
                  f"the picture's board is read as\n  {read_board}\nthe game holds\n  {summary.board}")
        e2e.note(f"{facts.snapshot_file_name}: {size[0]} x {size[1]}; the game found at {report['origin']}")
