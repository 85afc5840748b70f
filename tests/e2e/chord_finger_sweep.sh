#!/usr/bin/env bash
# The first start's sweep with finger 1 instead of the mouse: a headless run is a touch screen, so the
# finger reaches the strings and all six open strings sound.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
source "$(dirname "$0")/lib/chord_sweep.sh"
chord_sweep "$bin" "$out" 1 "E4:329.63,B3:246.94,G3:196.00,D3:146.83,A2:110.00,E2:82.41"
echo "ok"
