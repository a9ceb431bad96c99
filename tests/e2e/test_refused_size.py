"""A browser that will not take its size: the practice game may not be made
narrower than 1000 pixels, so its render area can never be 848 x 600.
Gemwright tries a few times, then says so in the status line and leaves the
window alone; once the user changes the window's size, it tries again."""


def resizes_after(status, line: int, resizing: str) -> int:
    return sum(1 for t in status.texts_after(line) if t == resizing)


def test_refused_size(e2e):
    game, gemwright = e2e.game, e2e.gemwright
    resizing = e2e.facts.statuses['resizing']
    refused = e2e.facts.statuses['browser_wont_resize']
    with e2e.step("play a game whose window is never narrower than 1000 pixels"):
        settings = gemwright.make_settings(e2e.facts.settings_file_name, e2e.facts.default_speed)
        game.start(34, "on", "--min-width", 1000)
        gemwright.start(settings)
        status = gemwright.watch_status()
        gemwright.start_play()

    line = 0
    for attempt in ("at the start", "after the user resized the window"):
        with e2e.step(f"a few tries, then the status says why ({attempt})"):
            status.expect_after(line, f"^{refused}$", 60, f"\"{refused}\" {attempt}")
            tries = resizes_after(status, line, resizing)
            e2e.check(1 <= tries <= 3, f"{attempt}: {tries} resizes before \"{refused}\"")
            gemwright.expect_label("lblInfo", refused)
            # Left alone: no resize for a stretch well past the tries' own pace.
            quiet_from = status.count()
            e2e.observe(8)
            e2e.check(resizes_after(status, quiet_from, resizing) == 0,
                      f"{attempt}: resized again after \"{refused}\": {' | '.join(status.texts_after(quiet_from))}")
            e2e.note(f"{attempt}: {tries} resizes, then \"{refused}\", then none for 8 s")
        line = status.count()
        e2e.desktop.do("could not resize the game", "resize", game.title, 1100, 760)
    e2e.check(game.summary().stray_clicks == 0, "a click on a game whose render area was never right")
    gemwright.stop_play()
