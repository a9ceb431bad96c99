"""When the game cannot be played, play waits and says why, and no click lands
meanwhile: a window over any one of the corner test points of the game area
gives "Corner hidden", a minimised browser "Game minimized", a closed one
"Game not found". Play goes on by itself once the game is back."""
import os
from dataclasses import dataclass

# Long enough for several play ticks (10 a second) to find the game hidden.
OBSERVE_SECONDS = float(os.environ.get("E2E_OBSERVE_SECONDS", "2"))


@dataclass
class Waited:
    """Where play last waited: the status text's line, the game's clicks then,
    and what was seen."""
    line: int = 0
    clicks: int = 0
    note: str = ""


def test_hidden_game(e2e):
    game, statuses = e2e.game, e2e.facts.statuses
    with e2e.step("play"):
        status = e2e.play_to_first_move(11, 100)

    waited = Waited()

    def waits_with(text: str) -> None:
        """Play waits with that text and the game takes no click."""
        line, after, observed = e2e.expect_waiting(text, OBSERVE_SECONDS)
        waited.line, waited.clicks = line, after
        waited.note = f"\"{text}\", no click in the {observed.ms} ms observed"

    def resumes(text: str) -> None:
        """Play goes on by itself: new texts and new clicks."""
        status.expect_after(waited.line, ".", 30, f"play to go on after \"{text}\"")
        e2e.wait(30, f"a click after \"{text}\"", lambda: game.summary().clicks > waited.clicks)

    left, top, _, _ = game.render_rect()
    for dx, dy in e2e.facts.corner_test_points:
        with e2e.step(f"cover the corner ({dx}, {dy})"):
            # A small window over the corner point alone.
            cover = e2e.desktop.cover(left + dx - 8, top + dy - 8, 16, 16)
            waits_with(statuses['corner_hidden'])
            e2e.desktop.uncover(cover)
            resumes(statuses['corner_hidden'])
            e2e.note(f"corner ({dx}, {dy}) covered: {waited.note}; uncovered: play went on")

    with e2e.step("minimise the game"):
        e2e.desktop.do("could not minimise the game", "minimize", game.title)
        waits_with(statuses['game_minimized'])
        e2e.desktop.do("could not restore the game", "restore", game.title)
        resumes(statuses['game_minimized'])
        e2e.note(f"minimised: {waited.note}; restored: play went on")

    with e2e.step("close the game"):
        summary = game.close()
        line = status.expect_shown(statuses['game_not_found'])
        observed = e2e.observe(OBSERVE_SECONDS)
        late = status.texts_after(line)
        e2e.check(not late, f"status texts with the game closed: {'|'.join(late)}")
        e2e.check(summary.stray_clicks == 0, f"stray clicks: {summary}")
        e2e.check(summary.wasted_swaps == 0, f"wasted swaps: {summary}")

    with e2e.step("start a new game"):
        waited.line, waited.clicks = line, 0
        game.start(12, "off")
        resumes(statuses['game_not_found'])
        e2e.note(f"closed: \"{statuses['game_not_found']}\", no other text in the {observed.ms} ms observed; "
                 "a new game: play went on")
        e2e.gemwright.stop_play()
