"""PNG reading in bounded memory: the native gemwright-inspect given a PNG
file of 1 x 1 pixels whose image data inflates to 1.1 GB (about 1 MB on
disk; 64 MB in the quick mode), and a 65-byte PNG file whose header claims
16384 x 8192 pixels, must refuse each with status 2 and a message, at a peak
resident set under 100 MB; then the time and peak for a 1920 x 1080
screenshot PNG, for comparison. The files are made once and kept in the
benchmark's folder."""
from __future__ import annotations

from pathlib import Path

from .bench import Bench
from .png_files import write_bomb, write_screenshot, write_short
from .process_use import Timed, run_timed

PEAK_LIMIT_KB = 100 * 1024
SCREENSHOT = (1920, 1080)
CLAIMED = (16384, 8192)  # the largest picture read


def inspect(bench: Bench, native: Path, name: str, picture: Path) -> Timed:
    return run_timed([native / "tools" / "inspect" / "gemwright-inspect", picture, "--origin", "0,0"],
                     bench.folder / f"{name}.out", bench.folder / f"{name}.time")


def message(timed: Timed) -> str:
    """The tool's own words on standard error."""
    return "\n".join(line for line in timed.stderr.splitlines() if line.startswith("gemwright-inspect:"))


def refuse(bench: Bench, native: Path, name: str, picture: Path, what: str) -> None:
    """The file is refused with status 2 and a message, under the peak limit."""
    refused = inspect(bench, native, name, picture)
    said = message(refused)
    bench.report(f"{what}: peak (KB)", refused.peak_kb,
                 f"{picture.stat().st_size} bytes, status {refused.status}, {refused.elapsed}: {said or 'no message'}")
    if refused.status != 2 or not said:
        raise bench.fail(f"the {what} was not refused with status 2 and a message")
    if refused.peak_kb >= PEAK_LIMIT_KB:
        raise bench.fail(f"the {what}: peak {refused.peak_kb} KB, not under {PEAK_LIMIT_KB} KB")


def run(bench: Bench, native: Path) -> None:
    inflated_mb = bench.full_or_quick(1100, 64)
    bomb = bench.folder / f"bomb-{inflated_mb}mb.png"
    if not bomb.exists():
        write_bomb(bomb, inflated_mb)
    refuse(bench, native, "bomb", bomb, f"1 x 1 PNG inflating to {inflated_mb} MB")

    width, height = CLAIMED
    short = bench.folder / f"short-{width}x{height}.png"
    if not short.exists():
        write_short(short, width, height)
    refuse(bench, native, "short", short, f"short PNG claiming {width} x {height}")

    width, height = SCREENSHOT
    screenshot = bench.folder / f"screenshot-{width}x{height}.png"
    if not screenshot.exists():
        write_screenshot(screenshot, width, height)
    read = inspect(bench, native, "screenshot", screenshot)
    if read.status:
        raise bench.fail(f"the screenshot was not read: {message(read)}")
    bench.report(f"{width} x {height} screenshot PNG: peak (KB)", read.peak_kb,
                 f"{screenshot.stat().st_size} bytes, {read.elapsed}")
