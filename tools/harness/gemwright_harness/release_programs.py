"""python3 -m gemwright_harness.release_programs FOLDER WORK

The programs of an unpacked release package (FOLDER) started under Wine as a
user starts them, in a Wine session of their own: gemwright-inspect.exe
prints its usage, and gemwright.exe, at the top Speed and without snoozes,
plays the package's practice-game.exe and makes a move. The probe and the
facts are the Windows build's; the files go to WORK/programs/."""
from __future__ import annotations

import subprocess
import sys
from pathlib import Path

from .builds import windows_folder
from .command import run_command, wine_session, world
from .harness import E2E, Build
from .texts import MOVE_TEXT

INSPECT_USAGE = "usage: gemwright-inspect "
USAGE_STATUS = 2  # the inspector's status for a wrong command line


def inspector_usage(e2e: E2E, folder: Path) -> None:
    run = subprocess.run([*e2e.loader, str(folder / "gemwright-inspect.exe")], env=e2e.env, capture_output=True,
                         check=False)
    said = (run.stdout + run.stderr).decode(errors="replace")
    e2e.check(run.returncode == USAGE_STATUS and INSPECT_USAGE in said,
              f"gemwright-inspect.exe without arguments gave status {run.returncode} and: {said}")
    e2e.note("gemwright-inspect.exe prints its usage")


def first_move(e2e: E2E, folder: Path) -> None:
    e2e.game_program = folder / "practice-game.exe"
    e2e.gemwright_program = folder / "gemwright.exe"
    # At full speed and without snoozes, so that the first move comes at once.
    settings = e2e.make_settings(e2e.facts.settings_file_name, e2e.facts.max_setting_value)
    e2e.start_game(17, "off")
    e2e.start_gemwright(settings)
    e2e.watch_status()
    e2e.start_play()
    e2e.expect_status_after(0, MOVE_TEXT, 30, "a first move")
    e2e.stop_play()
    e2e.close_gemwright()
    e2e.close_game()
    e2e.note("practice-game.exe and gemwright.exe from the zip opened their windows; Gemwright made a move")


def check(folder: Path, work: Path) -> None:
    with wine_session() as session, world("programs", Build(windows_folder()), session, work) as e2e:
        with e2e.step("the inspector's usage"):
            inspector_usage(e2e, folder)
        with e2e.step("Gemwright's first move"):
            first_move(e2e, folder)


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        print("usage: python3 -m gemwright_harness.release_programs FOLDER WORK", file=sys.stderr)
        return 2
    return run_command(lambda: check(Path(argv[1]), Path(argv[2])))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
