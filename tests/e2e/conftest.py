"""Fixtures of the end-to-end tests: the program's facts, the Wine session
on a virtual display, and each test's world (gemwright_harness.world.World)."""
from __future__ import annotations

import os
from pathlib import Path

import pytest
from gemwright_harness.builds import Build
from gemwright_harness.facts import Facts
from gemwright_harness.wine import WineSession, start_session
from gemwright_harness.world import World

ROOT = Path(__file__).resolve().parents[2]


def build() -> Build:
    gemwright = os.environ.get("GEMWRIGHT_E2E_GEMWRIGHT")
    return Build(Path(os.environ.get("GEMWRIGHT_E2E_BUILD", ROOT / "out" / "windows")),
                 Path(gemwright) if gemwright else None)


@pytest.fixture(scope="session")
def facts() -> Facts:
    path = Path(os.environ.get("GEMWRIGHT_E2E_FACTS", Facts.file_of_build(build().folder)))
    if not path.exists():
        pytest.fail(f"no facts file {path}: build the target e2e-facts of the Windows build")
    return Facts.load(path)


@pytest.fixture(scope="session")
def wine_session():
    """The run's session when CTest started one (GEMWRIGHT_E2E_SESSION names
    its state file), else one of this process's own."""
    state = os.environ.get("GEMWRIGHT_E2E_SESSION")
    if state:
        if not Path(state).exists():
            pytest.fail(f"no Wine session state {state}: the e2e-wine-start test did not run or failed")
        yield WineSession.load(Path(state))
        return
    session = start_session()
    yield session
    session.stop()


def world(request, facts: Facts, session: WineSession):
    programs = build()
    for exe in (programs.gemwright, programs.practice_game, programs.inspect, programs.probe):
        if not exe.exists():
            pytest.fail(f"no {exe}: build the Windows programs first")
    name = Path(request.node.fspath).stem.removeprefix("test_").replace("_", "-")
    work = Path(os.environ.get("GEMWRIGHT_E2E_WORK", ROOT / "out" / "e2e"))
    world = World(name, facts, programs, session.environment(), work)
    request.node.e2e_world = world
    try:
        yield world
    finally:
        world.end()


@pytest.fixture
def e2e(request, facts, wine_session):
    yield from world(request, facts, wine_session)


@pytest.fixture
def e2e_two_monitors(request, facts):
    """A world on a desktop of two monitors (wine.TWO_MONITORS), in a Wine
    session of its own."""
    session = start_session(two_monitors=True)
    try:
        yield from world(request, facts, session)
    finally:
        session.stop()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """A test that failed keeps the screen, the windows' rectangles and the
    last status texts, taken before its windows close, and says where."""
    outcome = yield
    report = outcome.get_result()
    world = getattr(item, "e2e_world", None)
    if report.when == "call" and report.failed and world is not None:
        try:
            evidence = world.keep_evidence()
        except Exception as error:  # the evidence must not hide the failure
            evidence = f"no evidence kept: {error}"
        report.sections.append(("failure evidence", evidence))


def pytest_sessionfinish(session, exitstatus):
    """A run whose tests were skipped, none failing, has not passed: under
    CTest it exits with GEMWRIGHT_SKIPPED_STATUS, which CTest shows as
    skipped, and where the test command sets GEMWRIGHT_REQUIRE_DISPLAY=1 it
    has failed (as the unit tests' main does)."""
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if exitstatus != pytest.ExitCode.OK or not reporter.stats.get("skipped"):
        return
    if os.environ.get("GEMWRIGHT_REQUIRE_DISPLAY") == "1":
        reporter.write("\nskipped, which GEMWRIGHT_REQUIRE_DISPLAY=1 makes a failure\n")
        session.exitstatus = pytest.ExitCode.TESTS_FAILED
    elif "GEMWRIGHT_SKIPPED_STATUS" in os.environ:
        session.exitstatus = int(os.environ["GEMWRIGHT_SKIPPED_STATUS"])
