"""Hands off while the user holds the mouse: while the pointer moves under the
user's hand, and while the user holds the left button down over another
window, no click reaches the game from the moment Windows knows of the hand
(but a click already under way), the status soon says "Mouse in use", and
play goes on by itself within 3 s once the mouse is still and released.

The X server's events reach Windows' state only when Wine reads them, which
on a busy machine may take a few hundred milliseconds; a click sent before
then is one the program could not have held back, so the count starts when
the probe sees the pointer move or the button down."""
import random
import subprocess
import threading

from gemwright_harness.desktop import X_REQUEST_SECONDS
from gemwright_harness.waiting import now_ms
from gemwright_harness.wine import SCREEN_HEIGHT, SCREEN_WIDTH

HAND_SECONDS = 5
RESUME_LIMIT_MS = 3000  # the README's limit
# A click the program had already sent when the hand began may still reach
# the game this long after; any later one went through the user's hand.
UNDER_WAY_MS = 300
# Wine's and the probe's part in seeing a status text.
LATENCY_MS = 1000


def test_user_mouse(e2e):
    facts = e2e.facts
    game, gemwright, desktop = e2e.game, e2e.gemwright, e2e.desktop
    in_use = facts.mouse_in_use_status
    with e2e.step("play"):
        status = e2e.play_to_first_move(22, 100)
        game_left, game_top, game_right, _ = game.render_rect()

    # The longest the program goes without looking at the mouse: a whole swap
    # and a dialogue's button, and a tick.
    look_gap_ms = facts.swap_ms(100)[1] + facts.button_ms(100) + facts.play_tick_ms

    def no_click_while(what: str, begin, end) -> None:
        """The user's hand, from `begin` to `end`, for a while: the game takes
        no click from the moment Windows knows of the hand (`begin` returns
        then), but for one click that was already under way then; the status
        says so soon; then play goes on."""
        begin()
        began = now_ms()
        before = game.summary().clicks
        e2e.observe(UNDER_WAY_MS / 1000)
        under_way = game.summary().clicks - before
        e2e.check(under_way <= 1, f"{under_way} clicks reached the game in the first {UNDER_WAY_MS} ms {what}")
        e2e.wait((look_gap_ms + LATENCY_MS) / 1000, f"\"{in_use}\" once {what}",
                 lambda: gemwright.label_text("lblInfo") == in_use)
        shown_ms = now_ms() - began
        observed = e2e.observe(HAND_SECONDS)
        after = game.summary().clicks
        shown = gemwright.label_text("lblInfo")
        end()
        stopped = now_ms()
        e2e.check(after == before + under_way, f"{after - before - under_way} clicks reached the game while {what}")
        e2e.check(shown == in_use, f"the status said \"{shown}\" while {what}")
        e2e.wait(30, f"a click after {what}", lambda: game.summary().clicks > after)
        resumed_ms = now_ms() - stopped
        e2e.check(resumed_ms <= RESUME_LIMIT_MS, f"play went on only {resumed_ms} ms after {what}, later than "
                                                 f"the {RESUME_LIMIT_MS} ms the README names")
        e2e.note(f"{what}: {under_way} click under way, \"{in_use}\" after {shown_ms} ms, no click in the "
                 f"{observed.ms} ms observed; play went on {resumed_ms} ms after")

    # The pointer wanders over the screen, the game included, until told to stop.
    stop_moving = threading.Event()

    def wander() -> None:
        while not stop_moving.is_set():
            subprocess.run(["xdotool", "mousemove", str(random.randrange(10, SCREEN_WIDTH - 10)),
                            str(random.randrange(10, SCREEN_HEIGHT - 10))],
                           env=desktop.env, timeout=X_REQUEST_SECONDS, check=False)
            stop_moving.wait(0.02)

    mover = threading.Thread(target=wander, daemon=True)

    def begin_moving() -> None:
        start = desktop.cursor()
        mover.start()
        e2e.wait(30, "Windows to see the pointer move", lambda: desktop.cursor() != start)

    def end_moving() -> None:
        stop_moving.set()
        mover.join(timeout=X_REQUEST_SECONDS)

    with e2e.step("the pointer moves"):
        no_click_while("the pointer moved", begin_moving, end_moving)

    with e2e.step("the left button is held over another window"):
        cover_left = game_right + 20
        if cover_left + 200 > SCREEN_WIDTH:
            cover_left = game_left - 220
        cover = desktop.cover(cover_left, game_top, 200, 200)
        desktop.xdotool("mousemove", cover_left + 100, game_top + 100)
        # Play goes on once that move is a second old: from then on only the
        # button holds it back.
        status.expect_after(status.count(), facts.move_text, 30, "a move before the button goes down")
        no_click_while("the left button was held over another window", desktop.hold_left_button,
                       desktop.release_left_button)
        desktop.uncover(cover)

    with e2e.step("no stray click"):
        summary = game.summary()
        e2e.check(summary.stray_clicks == 0, f"stray clicks: {summary}")
        e2e.check(summary.wasted_swaps == 0, f"wasted swaps: {summary}")
        gemwright.stop_play()
