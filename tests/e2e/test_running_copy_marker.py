"""Another program holds the marker through which copies of Gemwright meet,
but no copy's window is behind it. A gemwright.exe started then says why it
did not start, in a message box, once it has waited for a window in vain,
and exits with a status other than 0, leaving no file in its folder and no
window of its own. Once the marker is let go, Gemwright starts as usual."""
import subprocess

# The title of the box in which the program says why it ends at start-up.
FAILURE_TITLE = "Cannot start"


def test_running_copy_marker(e2e):
    facts = e2e.facts

    with e2e.step("another program holds the marker"):
        holder = e2e.probe.spawn("hold-running-copy-marker", stdin=subprocess.PIPE)
        e2e.processes.append(holder)
        said = holder.stdout.readline().decode().strip()
        e2e.check(said == "holding", f"the probe did not hold the marker: {said!r}")

    with e2e.step("start Gemwright"):
        e2e.prepare_gemwright_folder()
        process = e2e.start(["./gemwright.exe"], "gemwright.log", cwd=e2e.gemwright_folder)
        message = e2e.expect_message(FAILURE_TITLE)
        e2e.check(message == facts.no_running_window_message, f"the message says something else: {message}")
        try:
            status = process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise e2e.fail("Gemwright had not exited 30 s after its message") from None
        e2e.check(status != 0, "Gemwright exited with status 0")
        left = sorted(p.name for p in e2e.gemwright_folder.iterdir() if p.name != "gemwright.exe")
        e2e.check(not left, f"Gemwright left files in its folder: {left}")
        windows = [line for line in e2e.do("no window list", "list-windows").splitlines()
                   if line.split("\t")[-1] == e2e.main_title]
        e2e.check(not windows, f"a window of Gemwright is there: {windows}")
        e2e.note(f"exit status {status}; {message.replace(chr(10), ' | ')}")

    with e2e.step("the marker let go: Gemwright starts"):
        holder.stdin.close()
        holder.wait(timeout=30)
        e2e.launch_gemwright()
        e2e.check(not e2e.ask("message-box", e2e.main_title, 0).ok, "a message came at start")
        e2e.note("with the marker let go, Gemwright started and became ready")
