"""A display scaled to 150 % (Wine at 144 DPI): when the browser draws the
game larger, nothing is recognised and the status says "Display at 150%",
and nothing is clicked; a browser whose own zoom keeps the game at 100 % is
played as usual."""
import os

OBSERVE_SECONDS = float(os.environ.get("E2E_OBSERVE_SECONDS", "3"))
SCALED_DPI = 144  # 150 % of Windows' 96
NORMAL_DPI = 96


def test_display_scale(e2e):
    game, gemwright = e2e.game, e2e.gemwright

    def set_dpi(dpi: int) -> None:
        run = e2e.desktop.run(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                               "/d", dpi, "/f"], "reg add", capture_output=True)
        e2e.check(run.returncode == 0, f"could not set the display's DPI to {dpi}: {run.stderr!r}")

    with e2e.step("a display at 150 %, the game drawn at 150 %"):
        set_dpi(SCALED_DPI)
        e2e.cleanups.append(lambda: set_dpi(NORMAL_DPI))
        settings = gemwright.make_settings(e2e.facts.settings_file_name, 100)
        gemwright.start(settings)
        status = gemwright.watch_status()
        game.start(23, "off", "--zoom", 150)
        gemwright.start_play()
        line = status.expect_shown(e2e.facts.display_at(150))
        observed = e2e.observe(OBSERVE_SECONDS)
        clicks = game.summary().clicks
        e2e.check(clicks == 0, "the game took clicks while drawn at 150 %")
        late = status.texts_after(line)
        e2e.check(not late, f"status texts while scaled: {'|'.join(late)}")
        e2e.note(f"the game drawn at 150 % on a {SCALED_DPI} DPI display: \"{e2e.facts.display_at(150)}\", "
                 f"no click in the {observed.ms} ms observed")
        game.close()

    with e2e.step("the same display, the game drawn at 100 %"):
        line = status.count()
        game.start(24, "off")
        status.expect_after(line, e2e.facts.move_text, 30,
                            f"a move with the game at 100 % on the {SCALED_DPI} DPI display")
        e2e.note("the game drawn at 100 % on the same display: played")
        gemwright.stop_play()
