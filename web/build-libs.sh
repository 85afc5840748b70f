#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf with freetype, libpng, zlib,
# pugixml, libsndfile with libogg, libvorbis, FLAC and Opus) with Debian's emscripten, from the Debian source
# packages of the versions the desktop build uses, into a cache folder: once per library version, option
# set and emscripten.
#   usage: web/build-libs.sh [CACHE]   (default ${XDG_CACHE_HOME:-~/.cache}/quorvel-guitar/web)
set -euo pipefail
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-guitar/web}
prefix=$cache/prefix
mkdir -p "$cache/src" "$prefix"
jobs=${JOBS:-$(nproc)}
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Source packages come from the same archive as the binary ones: a deb-src twin of the system's entry.
if ! apt-get source --help >/dev/null 2>&1 || ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
  src=/etc/apt/sources.list.d/quorvel-web-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${src%.sources}.list" >/dev/null
  fi
  $sudo apt-get update -qq
fi

# The compiler is part of every library's key: another emscripten rebuilds them all.
emscripten=$(emcc --version 2>/dev/null | head -n 1) || { echo "web libraries: emcc is missing (install-deps web)" >&2; exit 1; }

autoconf_cache=$cache/src/autoconf.cache
rm -f "$autoconf_cache"

# One library: fetched and unpacked (Debian's patches applied) and built once per version and option set.
build() {
  local package=$1 kind=$2; shift 2
  local version
  version=$(apt-cache showsrc "$package" | awk '/^Version:/ {print $2; exit}')
  version=${version#*:} # an epoch is no part of a folder's name
  local key
  key=$(printf '%s\n' "$kind" "$@" "$emscripten" | sha256sum | cut -c 1-12)
  local stamp="$prefix/.built-$package-$version-$key"
  [ -f "$stamp" ] && return 0
  echo "web libraries: building $package $version"
  local work="$cache/src/$package-$version"
  local started=$SECONDS
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source -qq "$package" >/dev/null 2>&1)
  local tree
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  local fetched=$SECONDS configured
  case $kind in
    cmake)
      emcmake cmake -S "$tree" -B "$tree/web-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node "$@" >"$work/configure.log" 2>&1 ||
        { tail -n 30 "$work/configure.log"; return 1; }
      configured=$SECONDS
      cmake --build "$tree/web-build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -n 30 "$work/build.log"; return 1; }
      cmake --install "$tree/web-build" >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log"; return 1; }
      ;;
    configure | autoconf)
      # The autoconf scripts share one cache of their checks' answers: the same compiler, flags and host.
      local cache_file=()
      [ "$kind" = autoconf ] && cache_file=(--cache-file="$autoconf_cache")
      (cd "$tree" && emconfigure ./configure --prefix="$prefix" "${cache_file[@]}" "$@" >"$work/configure.log" 2>&1) ||
        { tail -n 30 "$work/configure.log"; return 1; }
      configured=$SECONDS
      # Only what installing needs: zlib's examples and tests stay unbuilt.
      (cd "$tree" && emmake make -j "$jobs" install >"$work/build.log" 2>&1) || { tail -n 30 "$work/build.log"; return 1; }
      ;;
  esac
  touch "$stamp"
  echo "web libraries: $package took $((SECONDS - started)) s (fetch $((fetched - started)) s," \
    "configure $((configured - fetched)) s, build and install $((SECONDS - configured)) s)"
}

# Most of a library's time goes to its configure step, which runs one check after another on one core:
# two lanes of libraries that need nothing of each other keep two cores busy.
graphics_lane() {
  # Only what the app calls: video, rendering (GLES2 and software), audio, events, timers and the URL opener.
  build libsdl2 cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF \
    -DSDL_FILESYSTEM=OFF -DSDL_OPENGL=OFF -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_LIBSAMPLERATE=OFF
  build pugixml cmake -DPUGIXML_BUILD_TESTS=OFF
}
codec_lane() {
  # zlib's Debian source drops the Windows files its CMake list names: its own configure builds it.
  build zlib configure --static
  build libpng1.6 cmake -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
  build freetype cmake -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON
  # Their CMake lists look for C types by compiling tests emscripten cannot size: their configure can.
  build libogg autoconf --host=wasm32-unknown-none --disable-shared --enable-static
  build libvorbis autoconf --host=wasm32-unknown-none --disable-shared --enable-static --disable-docs --disable-examples \
    --disable-oggtest --with-ogg="$prefix"
  # libsndfile reads Ogg Vorbis only when it also has FLAC and Opus.
  build flac cmake -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF \
    -DBUILD_CXXLIBS=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF
  # Debian's Opus source lacks a file its CMake list includes: its configure builds it.
  build opus autoconf --host=wasm32-unknown-none --disable-shared --enable-static --disable-doc --disable-extra-programs \
    --disable-stack-protector --disable-intrinsics --disable-rtcd
  build libsndfile cmake -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_EXTERNAL_LIBS=ON \
    -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF
}
graphics_lane &
graphics=$!
codec_lane &
codecs=$!
failed=0
wait "$graphics" || failed=1
wait "$codecs" || failed=1
[ "$failed" -eq 0 ] || { echo "web libraries: a build failed (its log is above)" >&2; exit 1; }
# SDL's image and font libraries need both lanes' libraries.
build libsdl2-image cmake -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF
build libsdl2-ttf cmake -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
echo "web libraries: ready in $prefix"
