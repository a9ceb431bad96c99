#!/usr/bin/env bash
# The main job: Gemwright plays the practice game under Wine for a while and
# says how it went (tools/play/gemwright_play/). Builds the Windows programs
# first if needed (on a fresh Debian machine, as root, it installs what it
# needs). Runs on a virtual display, or on your own X display when DISPLAY
# is set, so that you can watch.
#
#   scripts/play.sh [--minutes N | --seconds N] [--seed N]
#                   [--speed S] [--frequency LEVEL] [--duration LEVEL]
#
# Without --speed, --frequency or --duration Gemwright starts with no
# settings file and plays on its defaults; with any of them it finds a
# settings file holding them (unnamed ones at their defaults). Everything of
# the session stays in out/play/<date-time>/.
set -euo pipefail
# shellcheck source=scripts/lib.sh
. "$(dirname "$0")/lib.sh"
install_build_tools
harness_python -m gemwright_play "$@"
