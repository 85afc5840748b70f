#!/usr/bin/env bash
# The binary runs a script headless, writes its log file, and refuses a bad script with a clear reason.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"

cat >"$out/ok.txt" <<'SCRIPT'
# a short session
wait 0.25
down 0 640 360
move 0 700 360
up 0 700 360
key escape
frames 5
SCRIPT
"$bin" --headless --script "$out/ok.txt" --data-dir "$out/data" --log "$out/log.txt" --seed 1
test -f "$out/log.txt"

printf 'wait 0.1\njump 3\n' >"$out/bad.txt"
if "$bin" --headless --script "$out/bad.txt" --data-dir "$out/data" 2>"$out/bad.err"; then
    echo "a bad script must fail" >&2
    exit 1
fi
grep -q "line 2: unknown command 'jump'" "$out/bad.err"
echo "ok"
