"""Screen copy per turn: screen-copy-benchmark.exe times a turn's capture of
the game area and its readings through the real screen reader, and a copy
of the whole screen in the same rounds, with the practice game's board on
the screen; on displays of 1280 x 1024 and 3840 x 2160 (or of SCREEN_SIZE
alone), a run each. With BENCH_COMPARE_BUILD, that build's benchmark runs
beside ours in the same session.

Under Wine every BitBlt from the screen reads one X image into memory that
the C library maps afresh above a size, and on a machine where touching
fresh pages is slow that step, which Windows does not have, outweighs the
copy. Each build is therefore timed twice: as is, and with the C library
told to keep large blocks, which leaves the program's own cost."""
from __future__ import annotations

import subprocess
from pathlib import Path

from gemwright_harness.world import World

from .bench import Bench, compared_build
from .on_wine import benchmark_program

KEEP_LARGE_BLOCKS = "glibc.malloc.mmap_threshold=67108864:glibc.malloc.trim_threshold=134217728"
TURN_READ = "the turn read: "


def run_program(world: World, program: Path, rounds: int, tunables: str = "") -> tuple[int, list[str]]:
    """The benchmark's status and lines, run with the C library's `tunables`."""
    run = subprocess.run([*world.desktop.loader, str(program), str(rounds)],
                         env={**world.desktop.env, "GLIBC_TUNABLES": tunables},
                         capture_output=True, check=False)
    output = run.stdout.decode(errors="replace").replace("\r", "") + run.stderr.decode(errors="replace")
    return run.returncode, output.splitlines()


def turn_read(lines: list[str]) -> str:
    """The move the turns read, which the first line ends with."""
    return lines[0].partition(TURN_READ)[2] if lines else ""


def reads_a_move(world: World, program: Path) -> bool:
    status, lines = run_program(world, program, 1)
    return status == 0 and bool(world.facts.move_text.search(turn_read(lines)))


def run_once(bench: Bench, world: World, variant: str, program: Path, tunables: str) -> None:
    status, lines = run_program(world, program, bench.full_or_quick(300, 20), tunables)
    (world.dir / f"figures-{variant}.txt").write_text("\n".join(lines) + "\n")
    world.check(status == 0 and bool(lines), f"screen-copy-benchmark failed (status {status}): {' | '.join(lines)}")
    world.note(f"{variant}: {lines[0]}")
    size = lines[0].split()[1].rstrip(",")  # "screen 3840x2160, game area at ..."
    read = turn_read(lines)
    world.check(bool(world.facts.move_text.search(read)),
                f"the turns read \"{read}\", not a move: the board was not on the screen")
    for line in lines:
        words = line.split()
        if "_us" in line:
            bench.report(f"{size} {variant} {words[0]} (median µs)", words[2], f"90th percentile {words[4]} µs")
        elif "ratio" in line:
            bench.report(f"{size} {variant} whole screen / turn (medians)", words[1])


def run_benchmark(bench: Bench, world: World, name: str, program: Path) -> None:
    """The benchmark as is (NAME) and keeping large blocks (NAME-kept)."""
    run_once(bench, world, name, program, "")
    run_once(bench, world, f"{name}-kept", program, KEEP_LARGE_BLOCKS)


def start_board_game(world: World) -> None:
    """The practice game on a session script of moves only, so that no
    dialogue ever covers its board; returns once the board is drawn on the
    screen, as a turn reads it."""
    script = world.dir / "board-only.txt"
    script.write_text("moves 1000000\n")
    world.game.start(3, "off", "--script", world.desktop.winpath(script))
    world.wait(30, "the practice game's board", lambda: world.game.summary().screen == world.facts.board_screen)
    # The game draws its page on a thread of its own, a moment after its state.
    program = benchmark_program(world.build.folder, "screen-copy-benchmark")
    world.wait(30, "the board on the screen", lambda: reads_a_move(world, program))


def run(bench: Bench, world: World) -> None:
    start_board_game(world)
    ours = benchmark_program(world.build.folder, "screen-copy-benchmark")
    compared = compared_build()
    if compared is None:
        run_benchmark(bench, world, "ours", ours)
        return
    # Another build's screen reader beside ours, taking turns, twice each.
    for round_number in (1, 2):
        run_benchmark(bench, world, f"ours-{round_number}", ours)
        run_benchmark(bench, world, f"compared-{round_number}", benchmark_program(compared, "screen-copy-benchmark"))
