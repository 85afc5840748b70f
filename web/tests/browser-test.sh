#!/usr/bin/env bash
# The page's test in headless Chromium (web/tests/page-test.mjs), served from a local server this
# script starts and stops.
#   usage: web/tests/browser-test.sh PAGE_DIR DESKTOP_BINARY OUT
set -euo pipefail
page=$1
desktop=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
command -v chromium >/dev/null || { echo "browser test: chromium is missing" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out"
# Port 0: the server takes a free port and says which.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$page" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$out/server.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "browser test: the server did not start" >&2; cat "$out/server.log" >&2; exit 1; }
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} node "$here/page-test.mjs" "http://127.0.0.1:$port/" "$desktop" "$out"
