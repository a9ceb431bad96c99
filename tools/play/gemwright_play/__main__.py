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

from gemwright_e2e.builds import out_folder, windows_programs
from gemwright_e2e.command import run_command, wine_session, world
from gemwright_e2e.harness import E2E, Build

from .report import report

USAGE = """%(prog)s [--minutes N | --seconds N] [--seed N]
                       [--speed S] [--frequency LEVEL] [--duration LEVEL]"""
SETTINGS = ("speed", "frequency", "duration")  # as make_settings names them


def whole_number(text: str) -> int:
    if not text.isdigit():
        raise argparse.ArgumentTypeError(f"not a whole number: {text!r}")
    return int(text)


def setting_value(text: str) -> int:
    """A setting is one byte of the settings file."""
    value = whole_number(text)
    if value > 255:
        raise argparse.ArgumentTypeError(f"not a byte: {value}")
    return value


def minutes(text: str) -> int:
    return whole_number(text) * 60


def parse(argv: list[str]) -> argparse.Namespace:
    parser = argparse.ArgumentParser(prog="scripts/play.sh", usage=USAGE, allow_abbrev=False)
    # Both set the length in seconds: the later one given counts.
    parser.add_argument("--minutes", type=minutes, dest="seconds")
    parser.add_argument("--seconds", type=whole_number, dest="seconds")
    parser.add_argument("--seed", type=whole_number, default=random.randrange(10000))
    for setting in SETTINGS:
        parser.add_argument(f"--{setting}", type=setting_value)
    parser.set_defaults(seconds=60)
    options = parser.parse_args(argv)
    if options.seconds == 0:
        parser.error("the session needs at least a second")
    return options


def settings_file(e2e: E2E, options: argparse.Namespace) -> Path | None:
    """A settings file when any setting was named, the others at their defaults."""
    given = {setting: getattr(options, setting) for setting in SETTINGS}
    if all(value is None for value in given.values()):
        return None
    values = {setting: getattr(e2e.facts, f"default_{setting}") if value is None else value
              for setting, value in given.items()}
    return e2e.make_settings(e2e.facts.settings_file_name, **values)


def play_for(e2e: E2E, seconds: int) -> None:
    """Lets Gemwright play that long, making sure every second that it runs."""
    end = time.monotonic() + seconds
    while (left := end - time.monotonic()) > 0:
        e2e.check(e2e.gemwright_running(), "Gemwright ended during play")
        time.sleep(min(1, left))


def session(options: argparse.Namespace, stamp: str) -> None:
    build = Build(windows_programs())
    with wine_session(display=os.environ.get("DISPLAY") or None) as wine, \
            world(stamp, build, wine, out_folder() / "play") as e2e:
        where = f"a virtual display ({wine.display})" if wine.virtual else f"your display ({wine.display})"
        settings = settings_file(e2e, options)
        length = f"{options.seconds // 60}:{options.seconds % 60:02d}"
        print(f"== Gemwright plays the practice game (seed {options.seed}) on {where} for {length}", flush=True)
        with e2e.step("play"):
            e2e.start_game(options.seed, "on")
            e2e.start_gemwright(settings)
            status = e2e.watch_status()
            e2e.start_play()
            play_for(e2e, options.seconds)
        with e2e.step("the end of the session"):
            screenshot = e2e.dir / "session.png"
            e2e.do("no screenshot of the session", "screenshot", e2e.winpath(screenshot))
            e2e.stop_play()
            summary = e2e.game_summary()
            paused = e2e.facts.statuses["paused"]
            e2e.wait(30, f"\"{paused}\" in the status log", lambda: status.texts_after(0)[-1:] == [paused])
            e2e.do("no Gemwright to close", "close", e2e.main_title)
            e2e.close_game()
        print(report(summary, status.after(0), e2e.facts, screenshot, e2e.dir), flush=True)


def main(argv: list[str]) -> int:
    options = parse(argv)
    return run_command(lambda: session(options, time.strftime("%Y%m%d-%H%M%S")))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
