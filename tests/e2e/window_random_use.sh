#!/usr/bin/env bash
# Two minutes of random use in the real window under a virtual display (taps, drags, wheel, the back
# key, every screen, resizes between samples), resident memory sampled each minute at 1280x720 on chord
# mode: the app lives through it, logs no error and its memory after the first minute grows by at most
# 5 %. The 30-minute form is bench/random_use_memory.py itself (see the README's memory section). Skips
# without a virtual display.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/lib/window.sh"
need_virtual_display xdotool
root="$(dirname "$0")/../.."
xvfb-run -a -s "-screen 0 1920x1080x24" python3 "$root/bench/random_use_memory.py" "$bin" "$out" --minutes 2
expect_no_errors "$out/log.txt"
echo "ok"
