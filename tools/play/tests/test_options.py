"""The play command's options, checked as the programs will check them and
refused at once, in the programs' own words: before anything is built when
they cannot be right, and before play when a setting is beyond what
Gemwright takes (which the build's facts say)."""
from __future__ import annotations

from pathlib import Path
from types import SimpleNamespace
from typing import cast

import pytest
from gemwright_harness.facts import Facts

import gemwright_play.__main__ as play

# Gemwright's settings as a build's facts give them; small made-up values,
# so that the test does not restate the program's own.
FACTS = cast(Facts, SimpleNamespace(max_setting_value=9, default_speed=5, default_frequency=0, default_duration=1))
MOST_SEED = "18446744073709551615"  # the practice game's seed is 64 bits

REFUSED = [
    (["--seed", "18446744073709551616"], f"--seed takes a whole number from 0 to {MOST_SEED}"),
    (["--seed", "99999999999999999999999"], f"--seed takes a whole number from 0 to {MOST_SEED}"),
    (["--seed", "-1"], f"--seed takes a whole number from 0 to {MOST_SEED}"),
    (["--seed", "+1"], f"--seed takes a whole number from 0 to {MOST_SEED}"),
    (["--seed", "\u0661"], f"--seed takes a whole number from 0 to {MOST_SEED}"),  # an Arabic-Indic one
    (["--seconds", "\u00b2"], "--seconds takes a whole number"),  # a superscript two, a digit to Python
    (["--seconds", "0"], "the session needs at least a second"),
    (["--minutes", "1.5"], "--minutes takes a whole number"),
    (["--speed", "fast"], "--speed takes a whole number"),
    (["--frequency", ""], "--frequency takes a whole number"),
]


@pytest.mark.parametrize("args, reason", REFUSED)
def test_an_option_that_cannot_be_right_is_refused_in_one_line(args, reason, capsys):
    with pytest.raises(SystemExit) as refused:
        play.parse(args)
    assert refused.value.code == 2
    assert capsys.readouterr().err.splitlines()[-1] == f"scripts/play.sh: error: {reason}"


ACCEPTED = [
    (["--seed", MOST_SEED], "seed", int(MOST_SEED)),
    (["--seed", "0"], "seed", 0),
    (["--seconds", "5"], "seconds", 5),
    (["--minutes", "2"], "seconds", 120),
    (["--speed", "0"], "speed", 0),
]


@pytest.mark.parametrize("args, name, value", ACCEPTED)
def test_an_option_the_programs_take_is_taken(args, name, value):
    assert getattr(play.parse(args), name) == value


@pytest.mark.parametrize("args, reason", [
    (["--speed", "10"], "--speed takes a whole number from 0 to 9: Gemwright would take 10 as 5"),
    (["--frequency", "255"], "--frequency takes a whole number from 0 to 9: Gemwright would take 255 as 0"),
    (["--seconds", "3", "--duration", "12"],
     "--duration takes a whole number from 0 to 9: Gemwright would take 12 as 1"),
])
def test_a_setting_beyond_gemwrights_range_is_refused(args, reason, capsys):
    with pytest.raises(SystemExit) as refused:
        play.check_settings(play.parse(args), FACTS)
    assert refused.value.code == 2
    assert capsys.readouterr().err.splitlines()[-1] == f"scripts/play.sh: error: {reason}"


def test_settings_within_range_pass():
    play.check_settings(play.parse(["--speed", "9", "--frequency", "0", "--duration", "9"]), FACTS)
    play.check_settings(play.parse([]), FACTS)


class NothingStarted(AssertionError):
    """A command that went on to build or play."""


def must_not_run(*_args, **_kwargs):
    raise NothingStarted("it went on")


def test_with_a_build_there_a_setting_is_refused_before_anything_is_built(monkeypatch, capsys):
    monkeypatch.setattr(play, "built_facts", lambda: FACTS)
    monkeypatch.setattr(play, "windows_programs", must_not_run)
    monkeypatch.setattr(play, "session", must_not_run)
    with pytest.raises(SystemExit) as refused:
        play.main(["--speed", "10"])
    assert refused.value.code == 2
    assert "Gemwright would take 10 as 5" in capsys.readouterr().err


def test_without_a_build_a_setting_is_refused_once_built_and_before_play(monkeypatch, tmp_path: Path, capsys):
    monkeypatch.setattr(play, "built_facts", lambda: None)
    monkeypatch.setattr(play, "windows_programs", lambda: tmp_path)
    monkeypatch.setattr(play.Facts, "of_build", lambda folder: FACTS)
    monkeypatch.setattr(play, "wine_session", must_not_run)
    with pytest.raises(SystemExit) as refused:
        play.main(["--speed", "10"])
    assert refused.value.code == 2
    assert "Gemwright would take 10 as 5" in capsys.readouterr().err
