#!/usr/bin/env bash
# A first start from an empty data folder lands in chord mode with no active chord: the strings show
# over the sound hole, and a fast sweep across them with the mouse sounds all six open strings.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
source "$(dirname "$0")/lib/chord_sweep.sh"
chord_sweep "$bin" "$out" 0 "E4:329.63,B3:246.94,G3:196.00,D3:146.83,A2:110.00,E2:82.41"
# The first start stored chord mode as the mode to open.
grep -q 'ChordModeScene' "$out/data/prefs.xml"
echo "ok"
