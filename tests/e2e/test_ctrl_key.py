"""The Ctrl key, pressed while the practice game has the focus, stops play
within 100 ms (one 50 ms poll of the key, and what may hold up the window's
thread when the poll falls due): the status says "Paused", the start/stop
item reads "&Start" again, and no click follows. Speed 60 spaces a move's
clicks by about a second, so that the key comes in the middle of a move and a
click that should not come has time to show."""
import os

LIMIT_MS = 100  # the README's limit
OBSERVE_SECONDS = float(os.environ.get("E2E_OBSERVE_SECONDS", "3"))


def test_ctrl_key(e2e):
    start = e2e.facts.menu["start"]
    gemwright = e2e.gemwright
    with e2e.step("play two moves"):
        status = e2e.play_to_first_move(13, 60)
        status.expect_after(status.count(), e2e.facts.move_text, 30, "a second move")

    with e2e.step("press Ctrl in the game"):
        line = status.count()
        pressed = e2e.desktop.press_ctrl_in(e2e.game.title)

        def paused_at():
            for index, (tick, text) in enumerate(status.after(line), start=line):
                if text == e2e.facts.statuses['paused']:
                    return index, tick
            return None

        index, stopped = e2e.wait(10, f"\"{e2e.facts.statuses['paused']}\" after Ctrl", paused_at)
        delay = stopped - pressed
        e2e.note(f"Ctrl down at tick {pressed}, \"{e2e.facts.statuses['paused']}\" at {stopped}: {delay} ms")
        e2e.check(delay <= LIMIT_MS, f"play stopped {delay} ms after Ctrl went down (limit {LIMIT_MS} ms)")
        caption = gemwright.start_caption()
        e2e.check(caption == start, f"the start/stop item reads \"{caption}\" after Ctrl")

    with e2e.step("nothing after the stop"):
        after_stop = index + 1
        before = e2e.game.summary()
        observed = e2e.observe(OBSERVE_SECONDS)
        after = e2e.game.summary()
        e2e.check(after.clicks == before.clicks, f"{after.clicks - before.clicks} clicks after play stopped")
        late = status.texts_after(after_stop)
        e2e.check(not late, f"status texts after the stop: {'|'.join(late)}")
        e2e.check(after.unpaired_clicks in (0, 1),
                  f"{after.unpaired_clicks} clicks that made no move and dismissed nothing")
        e2e.check(gemwright.start_caption() == start, "play started again by itself")
        e2e.note(f"caption \"{start}\"; no click and no status text in the {observed.ms} ms observed after the stop")
