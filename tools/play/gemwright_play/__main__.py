"""python3 -m gemwright_play [--minutes N | --seconds N] [--seed N]
                             [--speed S] [--frequency LEVEL] [--duration LEVEL]

Builds the Windows programs when needed, then Gemwright plays the practice
game under Wine: on the user's X display when DISPLAY is set, else on a
virtual one. Everything of the session stays in out/play/<date-time>/."""
from __future__ import annotations

import argparse
import os
import random
import sys
import time
from pathlib import Path
from typing import NoReturn

from gemwright_harness.builds import Build, out_folder, windows_folder, windows_programs
from gemwright_harness.command import run_command, wine_session, world_in
from gemwright_harness.facts import Facts
from gemwright_harness.world import World

from .report import report

USAGE = """%(prog)s [--minutes N | --seconds N] [--seed N]
                       [--speed S] [--frequency LEVEL] [--duration LEVEL]"""
SETTINGS = ("speed", "frequency", "duration")  # as make_settings names them
MOST_SEED = 2**64 - 1  # the practice game reads its seed into 64 bits


def parser() -> argparse.ArgumentParser:
    """The options as given, checked by parse and check_settings."""
    parser = argparse.ArgumentParser(prog="scripts/play.sh", usage=USAGE, allow_abbrev=False)
    # Both set the length: the later one given counts.
    parser.add_argument("--minutes", dest="length", metavar="N", type=lambda text: ("--minutes", text, 60),
                        help="how long Gemwright plays")
    parser.add_argument("--seconds", dest="length", metavar="N", type=lambda text: ("--seconds", text, 1),
                        help="the same in seconds (default 60)")
    parser.add_argument("--seed", metavar="N", help="the practice game's seed (default: a random one)")
    for setting in SETTINGS:
        parser.add_argument(f"--{setting}", metavar="S" if setting == "speed" else "LEVEL",
                            help=f"Gemwright's {setting.capitalize()} setting (default: Gemwright's own)")
    parser.set_defaults(length=("--seconds", "60", 1))
    return parser


def refuse(reason: str) -> NoReturn:
    """Ends the command with the usage and the reason, status 2."""
    parser().error(reason)


def whole_number(option: str, text: str, most: int | None = None) -> int:
    """ASCII digits, as the programs read a number (Python's own digits also
    take other scripts' and superscripts), up to `most` when given."""
    if not (text.isascii() and text.isdigit()) or (most is not None and int(text) > most):
        refuse(f"{option} takes a whole number" + ("" if most is None else f" from 0 to {most}"))
    return int(text)


def parse(argv: list[str]) -> argparse.Namespace:
    """The options, each refused at once in the words of the program that
    would refuse it (the practice game's for the seed)."""
    given = parser().parse_args(argv)
    option, text, unit = given.length
    seconds = whole_number(option, text) * unit
    if seconds == 0:
        refuse("the session needs at least a second")
    seed = random.randrange(10000) if given.seed is None else whole_number("--seed", given.seed, MOST_SEED)
    settings = {}
    for setting in SETTINGS:
        text = getattr(given, setting)
        settings[setting] = None if text is None else whole_number(f"--{setting}", text)
    return argparse.Namespace(seconds=seconds, seed=seed, **settings)


def check_settings(options: argparse.Namespace, facts: Facts) -> None:
    """Refuses a setting above Gemwright's range, where it would silently
    take another value, as the build's facts say."""
    for setting in SETTINGS:
        value = getattr(options, setting)
        if value is not None and value > facts.max_setting_value:
            taken = getattr(facts, f"default_{setting}")
            refuse(f"--{setting} takes a whole number from 0 to {facts.max_setting_value}: "
                   f"Gemwright would take {value} as {taken}")


def built_facts() -> Facts | None:
    """The facts of the Windows build that is there, if any."""
    path = Facts.file_of_build(windows_folder())
    return Facts.load(path) if path.exists() else None


def settings_file(world: World, options: argparse.Namespace) -> Path | None:
    """A settings file when any setting was named, the others at their defaults."""
    given = {setting: getattr(options, setting) for setting in SETTINGS}
    if all(value is None for value in given.values()):
        return None
    values = {setting: getattr(world.facts, f"default_{setting}") if value is None else value
              for setting, value in given.items()}
    return world.gemwright.make_settings(world.facts.settings_file_name, **values)


def play_for(world: World, seconds: int) -> None:
    """Lets Gemwright play that long, making sure every second that it runs."""
    end = time.monotonic() + seconds
    while (left := end - time.monotonic()) > 0:
        world.check(world.gemwright.running(), "Gemwright ended during play")
        time.sleep(min(1, left))


def session(options: argparse.Namespace, stamp: str) -> None:
    build = Build(windows_programs())
    check_settings(options, Facts.of_build(build.folder))
    with wine_session(display=os.environ.get("DISPLAY") or None) as wine, \
            world_in(stamp, build, wine, out_folder() / "play") as world:
        where = f"a virtual display ({wine.display})" if wine.virtual else f"your display ({wine.display})"
        settings = settings_file(world, options)
        length = f"{options.seconds // 60}:{options.seconds % 60:02d}"
        print(f"== Gemwright plays the practice game (seed {options.seed}) on {where} for {length}", flush=True)
        game, gemwright, desktop = world.game, world.gemwright, world.desktop
        with world.step("play"):
            game.start(options.seed, "on")
            gemwright.start(settings)
            status = gemwright.watch_status()
            gemwright.start_play()
            play_for(world, options.seconds)
        with world.step("the end of the session"):
            screenshot = world.dir / "session.png"
            desktop.do("no screenshot of the session", "screenshot", desktop.winpath(screenshot))
            gemwright.stop_play()
            summary = game.summary()
            paused = world.facts.statuses["paused"]
            world.wait(30, f"\"{paused}\" in the status log", lambda: status.texts_after(0)[-1:] == [paused])
            desktop.do("no Gemwright to close", "close", gemwright.title)
            game.close()
        print(report(summary, status.after(0), world.facts, screenshot, world.dir), flush=True)


def main(argv: list[str]) -> int:
    options = parse(argv)
    # With a build there, its facts refuse a setting at once; a new build's after it is made.
    facts = built_facts()
    if facts is not None:
        check_settings(options, facts)
    return run_command(lambda: session(options, time.strftime("%Y%m%d-%H%M%S")))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
