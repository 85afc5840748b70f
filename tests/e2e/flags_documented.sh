#!/usr/bin/env bash
# --help and the README's flag table list the same flags with the same meanings, every flag the parser
# takes is listed, every listed flag is taken, and --version prints the version.
set -euo pipefail
bin=$1
out=$2
root="$(dirname "$0")/../.."
rm -rf "$out"
mkdir -p "$out"
"$bin" --help >"$out/help.txt"
"$bin" --version >"$out/version.txt"
version=$(sed -n 's/^project(QuorvelGuitar VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
grep -qx "quorvel-guitar $version" "$out/version.txt"

python3 - "$bin" "$out" "$root" <<'PY'
import re, subprocess, sys
bin, out, root = sys.argv[1:]
fail = []

# README: the rows of the table under "## Command-line flags", as ([flag with argument], meaning).
readme = open(f"{root}/README.md").read().split("## Command-line flags", 1)[1].split("\n## ", 1)[0]
rows = []
for line in readme.splitlines():
    cells = [c.strip() for c in re.split(r"(?<!\\)\|", line)[1:-1]]
    if len(cells) == 2 and cells[0].startswith("`--"):
        flags = [f.strip("`").replace("\\|", "|") for f in cells[0].split(", ")]
        rows.append((flags, cells[1].replace("`", "").replace("\\|", "|")))

# --help: "  --flag ARG   meaning", flags separated by ", ".
help_rows = []
for line in open(f"{out}/help.txt").read().splitlines()[1:]:
    m = re.match(r"  (--\S+(?: [^-\s]\S*)?(?:, --\S+(?: [^-\s]\S*)?)*)\s{2,}(.*)", line)
    if not m:
        fail.append(f"--help line not understood: {line!r}")
        continue
    help_rows.append((m.group(1).split(", "), m.group(2).replace("`", "")))

for row in rows:
    if row not in help_rows:
        fail.append(f"README row not in --help: {row}")
for row in help_rows:
    if row not in rows:
        fail.append(f"--help line not in the README: {row}")

# Every flag the parser compares against is listed.
listed = {f.split(" ")[0] for flags, _ in help_rows for f in flags}
parsed = set(re.findall(r'"(--[a-z-]+)"', open(f"{root}/src/platform/core/LaunchOptions.cpp").read()))
if parsed - listed:
    fail.append(f"flags taken but not listed: {sorted(parsed - listed)}")

# Every listed flag is taken, with a value of the kind it names.
samples = {"WxH": "640x360", "DIR": out, "FRAMES": "512", "none|demo": "demo", "FILE": f"{out}/x",
           "N": "30", "OUT.wav": f"{out}/x.wav", "auto|jack|alsa|none": "none", "NAME": "A name",
           "sdl|jack": "sdl", "auto|accelerated|software": "software"}
for flags, _ in help_rows:
    for flag in flags:
        name, _, arg = flag.partition(" ")
        if arg and arg not in samples:
            fail.append(f"no sample value for {flag}")
            continue
        args = [name] + ([samples[arg]] if arg else []) + ["--headless", "--help"]
        run = subprocess.run([bin] + args, capture_output=True, text=True)
        if run.returncode != 0:
            fail.append(f"{' '.join(args)}: {run.stderr.strip()}")

if not rows or fail:
    print("\n".join(fail) or "no flag table in the README", file=sys.stderr)
    sys.exit(1)
print(f"{len(rows)} flag rows agree")
PY
echo "ok"
