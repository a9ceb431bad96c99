"""The builds the commands on the harness run: the Windows build's programs
and the native build's benchmarks, configured when new and brought up to
date, what they do said on standard error. `python3 -m gemwright_harness.builds
windows` builds the Windows programs and prints the build's folder.

Where they are: GEMWRIGHT_WIN_BUILD (default out/windows) and
GEMWRIGHT_NATIVE_BUILD (default out/native), out/ being GEMWRIGHT_OUT."""
from __future__ import annotations

import fcntl
import os
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]

# What a session of play and the end-to-end tests run.
WINDOWS_PROGRAMS = ("gemwright", "practice-game", "gemwright-inspect", "desktop-probe", "e2e-facts")
# The Windows benchmarks' own programs.
WINDOWS_BENCHMARK_PROGRAMS = ("gemwright-spin", "screen-copy-benchmark", "bare-window")


class BuildError(RuntimeError):
    """A build could not be configured or made."""


@dataclass(frozen=True)
class Build:
    """The Windows programs of one build folder; gemwright.exe may come from
    elsewhere (a positive control's deliberately broken one)."""
    folder: Path
    gemwright_exe: Path | None = None

    @property
    def gemwright(self) -> Path:
        return self.gemwright_exe or self.folder / "gemwright.exe"

    @property
    def practice_game(self) -> Path:
        return self.folder / "practice_game" / "win32" / "practice-game.exe"

    @property
    def inspect(self) -> Path:
        return self.folder / "tools" / "inspect" / "gemwright-inspect.exe"

    @property
    def probe(self) -> Path:
        return self.folder / "tests" / "platform_win32" / "desktop_probe" / "desktop-probe.exe"


def out_folder() -> Path:
    return Path(os.environ.get("GEMWRIGHT_OUT", ROOT / "out"))


def windows_folder() -> Path:
    return Path(os.environ.get("GEMWRIGHT_WIN_BUILD", out_folder() / "windows"))


def native_folder() -> Path:
    return Path(os.environ.get("GEMWRIGHT_NATIVE_BUILD", out_folder() / "native"))


def build(folder: Path, targets: tuple[str, ...], what: str, cross: bool) -> Path:
    """Configures `folder` when it has no build yet, then builds the targets;
    the output goes to <folder>.<what>-build.log, its end into the error."""
    log = Path(f"{folder}.{what.replace(' ', '-')}-build.log")
    folder.mkdir(parents=True, exist_ok=True)
    # Another command building in the folder meanwhile is waited for.
    with open(f"{folder}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        build_locked(folder, targets, what, cross, log)
    return folder


def build_locked(folder: Path, targets: tuple[str, ...], what: str, cross: bool, log: Path) -> None:
    with open(log, "w") as out:
        if not (folder / "CMakeCache.txt").exists():
            print(f"== configuring the build in {folder}", file=sys.stderr, flush=True)
            toolchain = [f"-DCMAKE_TOOLCHAIN_FILE={ROOT / 'cmake' / 'mingw-w64-x86_64.cmake'}"] if cross else []
            run(["cmake", "-S", ROOT, "-B", folder, "-DCMAKE_BUILD_TYPE=Release", *toolchain], out, log,
                f"the build in {folder} could not be configured")
        print(f"== building the {what} in {folder}", file=sys.stderr, flush=True)
        run(["cmake", "--build", folder, "-j", os.environ.get("JOBS", "2"), "--target", *targets], out, log,
            f"the {what} did not build")


def run(command: list[object], out, log: Path, failure: str) -> None:
    if subprocess.run([str(c) for c in command], stdout=out, stderr=subprocess.STDOUT, check=False).returncode:
        out.flush()
        tail = "".join(log.read_text(errors="replace").splitlines(keepends=True)[-40:])
        raise BuildError(f"{tail}{failure} (all of it in {log})")


def windows_programs(*more: str) -> Path:
    return build(windows_folder(), WINDOWS_PROGRAMS + more, "Windows programs", cross=True)


def native_programs(*targets: str) -> Path:
    return build(native_folder(), targets, "native programs", cross=False)


def main(argv: list[str]) -> int:
    if argv[1:] != ["windows"]:
        print("usage: python3 -m gemwright_harness.builds windows", file=sys.stderr)
        return 2
    try:
        print(windows_programs(), flush=True)
    except BuildError as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
