"""python3 -m gemwright_harness.release_programs FOLDER WORK

The programs of an unpacked release package (FOLDER) started under Wine as a
user starts them, in a Wine session of their own: gemwright-inspect.exe
prints its usage, and gemwright.exe, at the top Speed and without snoozes,
plays the package's practice-game.exe and makes a move. The probe and the
facts are the Windows build's; the files go to WORK/programs/."""
from __future__ import annotations

import sys
from pathlib import Path

from .builds import Build, windows_folder
from .command import run_command, wine_session, world_in
from .world import World

INSPECT_USAGE = "usage: gemwright-inspect "
USAGE_STATUS = 2  # the inspector's status for a wrong command line


def inspector_usage(world: World, folder: Path) -> None:
    run = world.desktop.run([folder / "gemwright-inspect.exe"], "gemwright-inspect.exe", capture_output=True)
    said = (run.stdout + run.stderr).decode(errors="replace")
    world.check(run.returncode == USAGE_STATUS and INSPECT_USAGE in said,
                f"gemwright-inspect.exe without arguments gave status {run.returncode} and: {said}")
    world.note("gemwright-inspect.exe prints its usage")


def first_move(world: World, folder: Path) -> None:
    world.game.program = folder / "practice-game.exe"
    world.gemwright.program = folder / "gemwright.exe"
    # At full speed and without snoozes, so that the first move comes at once.
    world.play_to_first_move(17, world.facts.max_setting_value)
    world.gemwright.stop_play()
    world.gemwright.close()
    world.game.close()
    world.note("practice-game.exe and gemwright.exe from the zip opened their windows; Gemwright made a move")


def check(folder: Path, work: Path) -> None:
    with wine_session() as session, world_in("programs", Build(windows_folder()), session, work) as world:
        with world.step("the inspector's usage"):
            inspector_usage(world, folder)
        with world.step("Gemwright's first move"):
            first_move(world, folder)


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        print("usage: python3 -m gemwright_harness.release_programs FOLDER WORK", file=sys.stderr)
        return 2
    return run_command(lambda: check(Path(argv[1]), Path(argv[2])))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
