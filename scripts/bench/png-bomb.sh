#!/usr/bin/env bash
# PNG reading in bounded memory: the native gemwright-inspect given a PNG
# file of 1 x 1 pixels whose image data inflates to 1.1 GB (about 1 MB on
# disk) must refuse it with status 2 and a peak resident set under 100 MB;
# then the time and peak for a 1920 x 1080 screenshot PNG, for comparison.
# Figures from /usr/bin/time -v (Maximum resident set size).
#
#   scripts/bench/png-bomb.sh [--quick]     (--quick: 64 MB of image data)
#
# Builds gemwright-inspect in GEMWRIGHT_NATIVE_BUILD (default out/native,
# Release when it has to be configured); the files go to out/bench/png/.
set -euo pipefail
# shellcheck source=scripts/bench/lib.sh
. "$(dirname "$0")/lib.sh"
E2E_TEST=png-bomb
NATIVE_BUILD=${GEMWRIGHT_NATIVE_BUILD:-${GEMWRIGHT_OUT:-$BENCH_ROOT/out}/native}
WORK=$E2E_WORK/png
INFLATED_MB=$(bench_seconds 1100 64)
PEAK_LIMIT_KB=$((100 * 1024))
mkdir -p "$WORK"
echo "== $E2E_TEST"

build_inspect() {
  [ -n "${BENCH_BUILT:-}" ] && [ -x "$NATIVE_BUILD/tools/inspect/gemwright-inspect" ] && return 0
  install_build_tools
  local log=$WORK/build.log
  [ -f "$NATIVE_BUILD/CMakeCache.txt" ] || cmake -S "$BENCH_ROOT" -B "$NATIVE_BUILD" -DCMAKE_BUILD_TYPE=Release >"$log"
  nice cmake --build "$NATIVE_BUILD" -j "${JOBS:-2}" --target gemwright-inspect >>"$log" 2>&1 ||
    { tail -40 "$log" >&2; e2e_fail "gemwright-inspect did not build"; }
}

# make_bomb FILE MEGABYTES: a valid 1 x 1 RGB PNG file (right checksums
# throughout) whose one image data stream inflates to MEGABYTES of zeros.
make_bomb() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
path, megabytes = sys.argv[1], int(sys.argv[2])
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
deflate, block, data = zlib.compressobj(9), bytes(1 << 20), b""
for _ in range(megabytes):
    data += deflate.compress(block)
data += deflate.flush()
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)))
    out.write(chunk(b"IDAT", data) + chunk(b"IEND", b""))
PY
}

# make_screenshot FILE: a desktop of 1920 x 1080 as a screenshot tool saves
# it (8-bit RGB, zlib at its default level): a grainy wallpaper, windows
# with lines of text-like dots, and a 9 x 9 board of shaded jewels. Every row is
# Paeth-filtered, the costliest filter to undo.
make_screenshot() {
  python3 - "$1" <<'PY'
import random, struct, sys, zlib
W, H = 1920, 1080
random.seed(7)
def wallpaper(y):  # a gradient with a photograph's grain
    base = bytes((30 + y // 9, 80 + y // 12, 120 + y // 10)) * W
    return bytearray(b + (n & 15) for b, n in zip(base, random.randbytes(3 * W)))
rows = [wallpaper(y) for y in range(H)]
def fill(x0, y0, x1, y1, rgb):
    for y in range(y0, y1):
        rows[y][3 * x0:3 * x1] = bytes(rgb) * (x1 - x0)
for x0, y0, w, h in ((60, 40, 700, 500), (1200, 300, 640, 700), (300, 620, 800, 380)):
    fill(x0, y0, x0 + w, y0 + h, (245, 245, 245))
    fill(x0, y0, x0 + w, y0 + 30, (40, 90, 160))
    for y in range(y0 + 45, y0 + h - 20, 18):
        x = x0 + 10
        while x < x0 + w - 80:
            word = random.randint(12, 70)
            for dx in range(word):
                if random.random() < 0.45:
                    fill(x + dx, y, x + dx + 1, y + random.randint(3, 11), (30, 30, 30))
            x += word + 7
jewels = [(220, 40, 40), (40, 200, 60), (50, 90, 230), (240, 200, 40), (200, 60, 210), (250, 140, 30), (235, 235, 235)]
fill(540, 160, 1388, 760, (70, 40, 90))
for r in range(9):
    for c in range(9):
        colour = random.choice(jewels)
        for dy in range(-24, 25):
            row = rows[230 + 60 * r + dy]
            for dx in range(-24, 25):
                d = dx * dx + dy * dy
                if d <= 576:
                    shade = 1.25 - d / 1150 - (dx + dy) / 160
                    x = 720 + 60 * c + dx
                    row[3 * x:3 * x + 3] = bytes(min(255, max(0, int(v * shade))) for v in colour)
def paeth(raw, prior):
    out = bytearray([4])
    for i, v in enumerate(raw):
        a = raw[i - 3] if i >= 3 else 0
        b = prior[i]
        c = prior[i - 3] if i >= 3 else 0
        p = a + b - c
        pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
        out.append((v - (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255)
    return out
prior, data = bytearray(3 * W), bytearray()
for row in rows:
    data += paeth(row, prior)
    prior = row
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)))
    out.write(chunk(b"IDAT", zlib.compress(bytes(data), 6)) + chunk(b"IEND", b""))
PY
}

# measure NAME FILE: runs the tool on FILE and sets STATUS, PEAK_KB, TAKEN, MESSAGE.
measure() {
  local log=$WORK/$1.time
  STATUS=0
  /usr/bin/time -v "$NATIVE_BUILD/tools/inspect/gemwright-inspect" "$2" --origin 0,0 \
    >"$WORK/$1.out" 2>"$log" || STATUS=$?
  PEAK_KB=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$log")
  TAKEN=$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$log")
  MESSAGE=$(grep '^gemwright-inspect:' "$log" || true)
}

build_inspect
bomb=$WORK/bomb-${INFLATED_MB}mb.png
[ -f "$bomb" ] || make_bomb "$bomb" "$INFLATED_MB"
measure bomb "$bomb"
report "1 x 1 PNG inflating to $INFLATED_MB MB: peak (KB)" "$PEAK_KB" \
  "$(stat -c %s "$bomb") bytes, status $STATUS, $TAKEN: ${MESSAGE:-no message}"
{ [ "$STATUS" = 2 ] && [ -n "$MESSAGE" ]; } || e2e_fail "the inflating PNG file was not refused with status 2 and a message"
[ "$PEAK_KB" -lt "$PEAK_LIMIT_KB" ] || e2e_fail "peak $PEAK_KB KB, not under $PEAK_LIMIT_KB KB"

screenshot=$WORK/screenshot-1920x1080.png
[ -f "$screenshot" ] || make_screenshot "$screenshot"
measure screenshot "$screenshot"
[ "$STATUS" = 0 ] || e2e_fail "the screenshot was not read: $MESSAGE"
report "1920 x 1080 screenshot PNG: peak (KB)" "$PEAK_KB" "$(stat -c %s "$screenshot") bytes, $TAKEN"
