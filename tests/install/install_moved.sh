#!/usr/bin/env bash
# Installs the build into a prefix, then moves the prefix elsewhere: every committed asset and every
# rendered recording is there, beside the desktop entry, the icons and the metainfo file.
set -euo pipefail
cmake=$1
build=$2
source=$3
out=$4
rm -rf "$out"
mkdir -p "$out"
"$cmake" --install "$build" --prefix "$out/staged" >"$out/install.log"
mv "$out/staged" "$out/moved"
prefix="$out/moved"

listing() { (cd "$1" && find . -type f | sort); }
data="$prefix/share/quorvel-guitar"
if ! diff <(sort -u <(listing "$source/assets") <(listing "$build/assets")) <(listing "$data"); then
    echo "the installed assets differ from the committed and rendered ones" >&2
    exit 1
fi
ls "$data/Audio"/*/*.wav >/dev/null

for f in bin/quorvel-guitar \
    share/applications/org.quorvel.guitar.desktop \
    share/metainfo/org.quorvel.guitar.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.quorvel.guitar.svg \
    share/man/man1/quorvel-guitar.1.gz; do
    test -s "$prefix/$f" || { echo "missing $f" >&2; exit 1; }
done
test -x "$prefix/bin/quorvel-guitar"

# The manual page lists every flag of --help.
page=$(gzip -dc "$prefix/share/man/man1/quorvel-guitar.1.gz")
for flag in $("$prefix/bin/quorvel-guitar" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "${flag//-/\\-}" <<<"$page" || { echo "man page lacks $flag" >&2; exit 1; }
done

# Each bitmap icon is a PNG of its own size.
for size in 48 128 256; do
    python3 - "$prefix/share/icons/hicolor/${size}x${size}/apps/org.quorvel.guitar.png" "$size" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (int(sys.argv[2]),) * 2, (width, height)
PY
done
echo "ok"
