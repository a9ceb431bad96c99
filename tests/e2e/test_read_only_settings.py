"""A settings file that its user may read but not write: a read-only file
(root's) in the user's own folder, and Gemwright, the practice game and the
probe run as that user, in a Wine session of the user's own, since root
ignores permissions. Gemwright plays at the file's Speed 60, the editing
window shows 60, and Save reports "Speed not saved" with the reason while
the file keeps every byte; the Speed chosen applies all the same. Then the
file may not even be read: a message at start names it and the reason, and
Save again leaves it whole.

A swap at the file's Speed takes longer than any at the default Speed, which
a file not read would give (Facts.swap_ms)."""
import os
import shutil
import subprocess
import tempfile
from pathlib import Path

from gemwright_harness.wine import BOOT_SECONDS, WINE_COMMAND_SECONDS, WINE_LOADER, WINESERVER

USER = "gemwright-e2e"
SPEED = 60
# Commands of the test's own set-up: a user to make, a permission to try.
SET_UP_SECONDS = 30


def is_root() -> bool:
    return os.getuid() == 0


def as_user(*command: str) -> list[str]:
    """A command run as the test's user (as ourselves when we are not root)."""
    return ["runuser", "-u", USER, "--", *command] if is_root() else list(command)


def user_may(test: str, path: Path) -> bool:
    return subprocess.run(as_user("test", test, str(path)), timeout=SET_UP_SECONDS, check=False).returncode == 0


def begin_user_session(e2e) -> None:
    """The user and a Wine prefix of its own; every Windows program of the
    test then runs as that user, in that prefix, on the session's display.
    The user may not be let into the build's folders (a clone under /root or
    a private temporary folder), so the programs run from copies in a home
    of the user's own, and what they write there comes back to the test's
    folder at the end."""
    if is_root() and subprocess.run(["id", USER], capture_output=True, timeout=SET_UP_SECONDS,
                                    check=False).returncode != 0:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", USER],
                       timeout=SET_UP_SECONDS, check=True)
    home = Path(tempfile.mkdtemp(prefix="gemwright-e2e-user.", dir=os.environ.get("TMPDIR", "/tmp")))
    programs, work = home / "programs", home / "work"
    for folder in (home / "prefix", programs, work):
        folder.mkdir()
    shutil.copy(e2e.build.practice_game, programs / "practice-game.exe")
    for probe_file in e2e.build.probe.parent.iterdir():  # the probe and its hook's DLL
        if probe_file.suffix in (".exe", ".dll"):
            shutil.copy(probe_file, programs / probe_file.name)
    e2e.game.program = programs / "practice-game.exe"
    e2e.game.summary_path = work / "game-summary.json"
    e2e.gemwright.folder = work / "gemwright"
    e2e.evidence_dir = work
    if is_root():
        for path in (home, *home.rglob("*")):
            shutil.chown(path, USER)
    for needed in (work, e2e.game.program, programs / "desktop-probe.exe"):
        e2e.check(user_may("-r", needed), f"the user {USER} may not reach {needed} in its own home")
    env = e2e.desktop.env
    user_env = {"HOME": str(home), "WINEPREFIX": str(home / "prefix"), "DISPLAY": env["DISPLAY"],
                "WINEDEBUG": "-all", "WINEDLLOVERRIDES": env.get("WINEDLLOVERRIDES", "")}
    loader = as_user("env", *[f"{k}={v}" for k, v in user_env.items()], WINE_LOADER)

    def end_user_session() -> None:
        subprocess.run(as_user("env", f"WINEPREFIX={home / 'prefix'}", WINESERVER, "-k"), stderr=subprocess.DEVNULL,
                       timeout=WINE_COMMAND_SECONDS, check=False)
        shutil.copytree(work, e2e.dir / "user-work", dirs_exist_ok=True)
        shutil.rmtree(home, ignore_errors=True)

    e2e.cleanups.append(end_user_session)
    with open(e2e.dir / "user-wineboot.log", "ab") as log:
        try:
            boot = subprocess.run([*loader, "wineboot", "-i"], stdout=log, stderr=log, timeout=BOOT_SECONDS,
                                  check=False)
        except subprocess.TimeoutExpired:
            raise e2e.fail(f"wineboot for the user had not ended after {BOOT_SECONDS} s; "
                           "see user-wineboot.log") from None
    e2e.check(boot.returncode == 0, f"wineboot for the user failed ({boot.returncode}); see user-wineboot.log")
    e2e.desktop.use_wine(loader, {**env, **user_env}, programs / "desktop-probe.exe")


def test_read_only_settings(e2e):
    facts = e2e.facts
    speed = facts.speed_name
    gemwright = e2e.gemwright

    def expect_names_file_and_reason(message: str) -> None:
        named = e2e.desktop.winpath(gemwright.folder) + "\\" + facts.settings_file_name
        e2e.check(named in message, f"the message does not name the file {named}: {message}")
        e2e.check("denied" in message.lower(), f"the message gives no reason: {message}")

    def expect_not_saved() -> None:
        message = gemwright.expect_message(gemwright.title)
        gemwright.expect_label("lblInfo", facts.not_saved(speed))
        expect_names_file_and_reason(message)
        now = settings.read_bytes()  # root reads what the user may not
        changed = [i for i, (a, b) in enumerate(zip(before, now)) if a != b]
        e2e.check(now == before, f"the settings file changed: {len(now)} bytes, differing at {changed[:5]}")
        left = sorted(p.name for p in settings.parent.glob(settings.name + ".*tmp"))
        e2e.check(not left, f"a temporary file was left beside the settings file: {left}")
        e2e.note(f"Save: \"{facts.not_saved(speed)}\"; {message.replace(chr(10), ' | ')}; "
                 "the file's bytes unchanged")

    with e2e.step(f"a user session and a read-only settings file at Speed {SPEED}"):
        begin_user_session(e2e)
        before_path = gemwright.make_settings("Marrowvane-before.sav", SPEED)
        before = before_path.read_bytes()
        e2e.game.start(23, "off")
        gemwright.prepare_folder(before_path)
        settings = gemwright.settings_path
        if is_root():
            shutil.chown(gemwright.folder, USER)
        settings.chmod(0o444)
        e2e.check(user_may("-r", settings), "the user cannot read the settings file")
        e2e.check(not user_may("-w", settings), "the user may write the settings file")
        e2e.check(user_may("-w", gemwright.folder), "the user may not write Gemwright's folder")
        gemwright.launch()
        gemwright.watch_status()
        gemwright.expect_speed_item(SPEED)
        gemwright.expect_play_at(SPEED, facts.default_speed, f"at Speed {SPEED}, read-only file")

    with e2e.step("edit the Speed and save into the read-only file"):
        gemwright.edit_speed(SPEED, 80)
        gemwright.choose(facts.menu["save"])
        expect_not_saved()
        gemwright.expect_speed_item(80)

    with e2e.step("a settings file the user may not even read"):
        # The same file: a message at start names it with the reason, the
        # defaults apply, and Save still leaves it whole.
        gemwright.close()
        settings.chmod(0)
        e2e.check(not user_may("-r", settings), "the user may read the settings file")
        gemwright.run()
        message = gemwright.expect_message(gemwright.title)
        gemwright.ready()
        expect_names_file_and_reason(message)
        e2e.note(f"unreadable file, at start: {message.replace(chr(10), ' | ')}")
        gemwright.expect_speed_item(facts.default_speed)
        gemwright.edit_speed(facts.default_speed, 80)
        gemwright.choose(facts.menu["save"])
        expect_not_saved()
