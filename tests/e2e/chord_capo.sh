#!/usr/bin/env bash
# With the capo stored at fret 5 and C major as the active chord, the sweep sounds C major voiced above
# the capo as a G shape (8 7 5 5 5 8: C3 E3 G3 C4 E4 C5); the notes the shipped shape x32010 would give
# under a capo (D3, A4) are not heard, and the chord's button names its shape.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
cat >"$out/data/prefs.xml" <<'PREFS'
<?xml version="1.0" encoding="utf-8"?>
<prefs>
  <entry key="UserChordsData">&lt;?xml version="1.0" encoding="utf-16"?&gt;
&lt;UserChordsData xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"&gt;
  &lt;activeChordId&gt;C;;1&lt;/activeChordId&gt;
  &lt;chordsIdsList&gt;
    &lt;string&gt;G;7;1&lt;/string&gt;
    &lt;string&gt;C;;1&lt;/string&gt;
    &lt;string&gt;A;m;1&lt;/string&gt;
  &lt;/chordsIdsList&gt;
&lt;/UserChordsData&gt;
</entry>
  <entry key="GuitarSetup">&lt;GuitarSetup&gt;&lt;Capo&gt;5&lt;/Capo&gt;&lt;/GuitarSetup&gt;</entry>
</prefs>
PREFS
source "$(dirname "$0")/lib/chord_sweep.sh"
chord_sweep "$bin" "$out" 0 "C5:523.25,E4:329.63,C4:261.63,G3:196.00,E3:164.81,C3:130.81" "D3:146.83,A4:440.00"
echo "ok"
