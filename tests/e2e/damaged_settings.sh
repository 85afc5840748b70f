#!/usr/bin/env bash
# A data folder whose settings hold one unreadable value and a launch count of 41: after a start the
# unreadable value is at its default, the 13 others are as stored, and the counter reads 42.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
source "$(dirname "$0")/lib/log.sh"

# Vibrations, StringPull, FretSoundNames, SpecialEffects, MasterVolume (unreadable), GuitarVolume,
# Metronome, GuitarSounds, StringSlideSounds, LastOpenMode, Tempo, SoloModeGuiState,
# ChordModeChordsSlideSounds, LaunchCounter, RateUSPopUpStates
stored='true false false 2 abc -3.5 false Light false ChordModeScene 90 1 false 41 2'
python3 - "$out/data/prefs.xml" $stored <<'PY'
import sys
from xml.sax.saxutils import escape
values = "".join("    <string>%s</string>\n" % v for v in sys.argv[2:])
record = ('<?xml version="1.0" encoding="utf-16"?>\n'
          '<Settings xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
          'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
          '  <currentLanguage>English</currentLanguage>\n  <values>\n' + values +
          '  </values>\n  <lowMemory>false</lowMemory>\n</Settings>\n')
with open(sys.argv[1], "w") as f:
    f.write('<?xml version="1.0" encoding="utf-8"?>\n<prefs>\n  <entry key="Settings">%s</entry>\n</prefs>\n'
            % escape(record))
PY

"$bin" --headless --data-dir "$out/data" --log "$out/log.txt" --seed 1

grep -qxF '[warning] Settings value MasterVolume "abc" cannot be read as a number from -80 to 10; it takes its default "0"' "$out/log.txt"
expect_no_errors "$out/log.txt"

python3 - "$out/data/prefs.xml" $stored <<'PY'
import sys
import xml.etree.ElementTree as ET
prefs = ET.parse(sys.argv[1]).getroot()
text = next(e.text for e in prefs.iter("entry") if e.get("key") == "Settings")
# The record declares utf-16 but is held as text; drop the declaration before parsing it.
record = ET.fromstring(text.split("?>", 1)[1])
values = [s.text for s in record.find("values").findall("string")]
expected = sys.argv[2:]
expected[4] = "0"    # MasterVolume: its default
expected[13] = "42"  # LaunchCounter: 41 and this start
assert values == expected, (values, expected)
print("ok")
PY
