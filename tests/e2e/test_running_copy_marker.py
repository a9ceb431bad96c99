"""Another program holds the marker through which copies of Gemwright meet,
but no copy's window is behind it. A gemwright.exe started then says why it
did not start, in a message box, once it has waited for a window in vain,
and exits with a status other than 0, leaving no file in its folder and no
window of its own. Once the marker is let go, Gemwright starts as usual."""
import subprocess

# The title of the box in which the program says why it ends at start-up.
FAILURE_TITLE = "Cannot start"
# A copy that finds the marker but no window waits for one for 5 s, then says
# so in its box; once that is closed it exits at once.
EXIT_SECONDS = 10


def test_running_copy_marker(e2e):
    facts = e2e.facts
    gemwright, desktop = e2e.gemwright, e2e.desktop

    with e2e.step("another program holds the marker"):
        holder = desktop.hold("hold-running-copy-marker")

    with e2e.step("start Gemwright"):
        gemwright.prepare_folder()
        process = desktop.start(["./gemwright.exe"], "gemwright.log", cwd=gemwright.folder)
        message = gemwright.expect_message(FAILURE_TITLE)
        e2e.check(message == facts.no_running_window_message, f"the message says something else: {message}")
        try:
            status = process.wait(timeout=EXIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise e2e.fail(f"Gemwright had not exited {EXIT_SECONDS} s after its message") from None
        e2e.check(status != 0, "Gemwright exited with status 0")
        left = sorted(p.name for p in gemwright.folder.iterdir() if p.name != "gemwright.exe")
        e2e.check(not left, f"Gemwright left files in its folder: {left}")
        windows = desktop.windows_titled(gemwright.title)
        e2e.check(not windows, f"a window of Gemwright is there: {windows}")
        e2e.note(f"exit status {status}; {message.replace(chr(10), ' | ')}")

    with e2e.step("the marker let go: Gemwright starts"):
        desktop.let_go(holder)
        gemwright.launch()
        e2e.check(gemwright.no_message(), "a message came at start")
        e2e.note("with the marker let go, Gemwright started and became ready")
