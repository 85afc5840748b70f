#!/usr/bin/env bash
# With a stored user list whose active chord is A minor (x 0 2 2 1 0), the same sweep sounds the
# chord's notes, the muted sixth string open; the open D and G strings' notes are not heard.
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
  &lt;activeChordId&gt;A;m;1&lt;/activeChordId&gt;
  &lt;chordsIdsList&gt;
    &lt;string&gt;G;7;1&lt;/string&gt;
    &lt;string&gt;C;;1&lt;/string&gt;
    &lt;string&gt;A;m;1&lt;/string&gt;
  &lt;/chordsIdsList&gt;
&lt;/UserChordsData&gt;
</entry>
</prefs>
PREFS
source "$(dirname "$0")/lib/chord_sweep.sh"
chord_sweep "$bin" "$out" 0 "E4:329.63,C4:261.63,A3:220.00,E3:164.81,A2:110.00,E2:82.41" "D3:146.83,G3:196.00"
echo "ok"
