"""Positive controls: each end-to-end test run against a gemwright.exe with
one rule switched off, which it must fail, and against the real one, which it
must pass.

The rules are switched off by the patches in tests/e2e/controls/, one a
test, named after it; a patch's first line says which rule it switches off.
They are applied to a copy of the sources in <out>/controls/src, never to the
tree itself, so the switch never reaches the shipped program. The broken
program is built there (the gemwright target only); every other program comes
from the Windows build. Each run has a Wine session of its own.

    PYTHONPATH=tools/harness python3 -m gemwright_harness.controls [TEST ...]

Exit status 0 when every broken program failed its test and every real one
passed it."""
from __future__ import annotations

import os
import shutil
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path
from typing import Any

ROOT = Path(__file__).resolve().parents[3]
TESTS = ROOT / "tests" / "e2e"
PATCHES = TESTS / "controls"
# A test run has as long as CTest gives the longest end-to-end test
# (tests/e2e/CMakeLists.txt); a git command, a moment's work, a minute. The
# build's configuring and building have no limit of ours: they end when the
# compiler's work does, and fail by themselves.
TEST_SECONDS = 10 * 60
GIT_SECONDS = 60
# The patches leave a helper or a parameter unused now and then.
UNUSED_ALLOWED = "-Wno-unused-function -Wno-unused-parameter -Wno-unused-variable -Wno-unused-but-set-variable"


@dataclass
class Outcome:
    test: str
    rule_off: str
    broken_failed: bool
    broken_says: str
    real_passed: bool

    @property
    def shown(self) -> bool:
        return self.broken_failed and self.real_passed


def run(command: list[object], seconds: float | None = GIT_SECONDS, **kwargs: Any) -> None:
    subprocess.run([str(part) for part in command], check=True, timeout=seconds, **kwargs)


def copy_sources(destination: Path) -> None:
    """The tracked files as they stand in the working tree."""
    listed = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True, capture_output=True,
                            timeout=GIT_SECONDS).stdout
    if destination.exists():
        shutil.rmtree(destination)
    for name in filter(None, listed.decode().split("\0")):
        source = ROOT / name
        if source.is_file():
            target = destination / name
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, target)
    # A repository of its own, so that git apply patches this copy and not
    # the tree that holds it.
    run(["git", "init", "-q"], cwd=destination)


def build_broken(patch: Path, sources: Path, build: Path, destination: Path) -> None:
    run(["git", "apply", patch], cwd=sources)
    try:
        run(["cmake", "--build", build, "-j", os.environ.get("JOBS", "2"), "--target", "gemwright"], None,
            stdout=subprocess.DEVNULL)
    finally:
        run(["git", "apply", "-R", patch], cwd=sources)
    destination.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy2(build / "gemwright.exe", destination)


def python_with_pytest() -> str:
    """This Python, or the system's, whichever has pytest (python3-pytest)."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        if subprocess.run([candidate, "-c", "import pytest"], capture_output=True, timeout=GIT_SECONDS,
                          check=False).returncode == 0:
            return candidate
    raise SystemExit("no python3 with pytest: install python3-pytest")


def run_test(test: str, windows_build: Path, work: Path, gemwright: Path | None) -> tuple[bool, str]:
    """Whether the test passed, and the line that says why it failed."""
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1", GEMWRIGHT_E2E_BUILD=str(windows_build),
               GEMWRIGHT_E2E_WORK=str(work))
    env.pop("GEMWRIGHT_E2E_SESSION", None)  # a session of its own
    env.pop("GEMWRIGHT_E2E_GEMWRIGHT", None)
    if gemwright:
        env["GEMWRIGHT_E2E_GEMWRIGHT"] = str(gemwright)
    work.mkdir(parents=True, exist_ok=True)
    log = work / "pytest.log"
    # From the repository's root, where pytest finds its options and the harness.
    with open(log, "wb") as output:
        try:
            status = subprocess.run([python_with_pytest(), "-m", "pytest", str(TESTS / f"test_{test}.py")], env=env,
                                    stdout=output, stderr=subprocess.STDOUT, cwd=ROOT, timeout=TEST_SECONDS,
                                    check=False).returncode
        except subprocess.TimeoutExpired:
            return False, f"the test had not ended after {TEST_SECONDS} s, see {log}"
    failures = [line[1:].strip().removeprefix("gemwright_harness.failure.CheckFailure: ")
                for line in log.read_text(errors="replace").splitlines() if line.startswith("E ")]
    return status == 0, (failures[0] if failures else f"status {status}, see {log}")


def main(argv: list[str]) -> int:
    out = Path(os.environ.get("GEMWRIGHT_OUT", ROOT / "out"))
    windows_build = Path(os.environ.get("GEMWRIGHT_E2E_BUILD", out / "windows"))
    available = sorted(p.stem for p in PATCHES.glob("*.patch"))
    tests = argv[1:] or available
    unknown = [t for t in tests if t not in available]
    if unknown:
        print(f"no control for {unknown}; there are {available}", file=sys.stderr)
        return 2
    controls = out / "controls"
    sources, build = controls / "src", controls / "build"
    copy_sources(sources)
    run(["cmake", "-S", sources, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
         f"-DCMAKE_TOOLCHAIN_FILE={sources / 'cmake' / 'mingw-w64-x86_64.cmake'}",
         f"-DCMAKE_CXX_FLAGS={UNUSED_ALLOWED}"], None, stdout=subprocess.DEVNULL)

    outcomes = []
    for test in tests:
        patch = PATCHES / f"{test}.patch"
        rule_off = patch.read_text().splitlines()[0]
        broken = controls / test / "gemwright.exe"
        print(f"== {test}: {rule_off}", flush=True)
        build_broken(patch, sources, build, broken)
        passed, says = run_test(test, windows_build, controls / test / "broken", broken)
        print(f"   broken program: {'passed' if passed else 'failed'}: {says}", flush=True)
        real_passed, real_says = run_test(test, windows_build, controls / test / "real", None)
        print(f"   real program: {'passed' if real_passed else 'failed: ' + real_says}", flush=True)
        outcomes.append(Outcome(test, rule_off, not passed, says, real_passed))

    print("\n| test | rule switched off | broken program | real program |\n|---|---|---|---|")
    for o in outcomes:
        broken_column = f"fails: {o.broken_says}" if o.broken_failed else "**passes**"
        print(f"| {o.test} | {o.rule_off} | {broken_column} | {'passes' if o.real_passed else '**fails**'} |")
    return 0 if all(o.shown for o in outcomes) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
