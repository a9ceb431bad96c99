"""One copy at a time: a second gemwright.exe, started from another folder
while the first plays, brings the first one's window back (restored from
minimised) and exits with status 0 within 5 s, leaving no file in its folder
and no window of its own; the first goes on playing."""
import shutil

from gemwright_harness.waiting import now_ms

EXIT_LIMIT_MS = 5000  # the README's limit for the second copy
EXIT_SECONDS = 30  # long past it, for the failure to say how late the copy is


def test_second_copy(e2e):
    gemwright, desktop = e2e.gemwright, e2e.desktop
    title = gemwright.title
    with e2e.step("start a game and Gemwright, and play"):
        status = e2e.play_to_first_move(21, 100)

    def window_rect() -> str:
        return desktop.ask("window-rect", title).output.strip()

    with e2e.step("minimise the first copy"):
        normal_rect = desktop.do("no rectangle of Gemwright's window", "window-rect", title).strip()
        desktop.do("could not minimise Gemwright", "minimize", title)
        e2e.wait(30, "Gemwright's window to be minimised", lambda: window_rect() != normal_rect)

    with e2e.step("start a second copy from another folder"):
        second = e2e.dir / "second-copy"
        second.mkdir()
        shutil.copy(e2e.build.gemwright, second)
        line = status.count()
        started = now_ms()
        with open(e2e.dir / "second-copy.log", "ab") as log:
            exit_status = desktop.run(["./gemwright.exe"], "the second copy", EXIT_SECONDS, cwd=second, stdout=log,
                                      stderr=log).returncode
        took_ms = now_ms() - started
        e2e.check(exit_status == 0, f"the second copy exited with status {exit_status}")
        e2e.check(took_ms <= EXIT_LIMIT_MS,
                  f"the second copy took {took_ms} ms to exit, more than the {EXIT_LIMIT_MS} ms the README names")
        e2e.note(f"the second copy exited with 0 after {took_ms} ms")
        left = sorted(p.name for p in second.iterdir() if p.name != "gemwright.exe")
        e2e.check(not left, f"the second copy left files in its folder: {left}")
        count = len(desktop.windows_titled(title))
        e2e.check(count == 1, f"{count} windows titled \"{title}\"")

    with e2e.step("the first copy's window comes back"):
        e2e.wait(10, "the first copy's window to be restored", lambda: window_rect() == normal_rect)
        e2e.check(any(row[1] == "visible" for row in desktop.windows_titled(title)),
                  "the first copy's window is not shown")
        e2e.note(f"the first copy's window is restored: {normal_rect}")

    with e2e.step("the first copy plays on"):
        e2e.check(gemwright.running(), "the first copy is gone")
        e2e.check(gemwright.start_caption() != e2e.facts.menu["start"], "play stopped when the second copy started")
        status.expect_after(line, e2e.facts.move_text, 30, "a move after the second copy left")
        e2e.note("the first copy went on playing")
        gemwright.stop_play()
