#!/usr/bin/env bash
# The browser build: tools/web/build.sh DESKTOP_BUILD OUT. The desktop build provides the baked
# content (its assets folder); the game is compiled with Debian's emscripten against the
# libraries of build_deps.sh; OUT gets the page, its script, the .wasm, the packed assets, the
# CJK font (fetched only when a language needs it), the manifest, icons and service worker.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
DESKTOP="$(cd "${1:-build}" && pwd)"
OUT="${2:-build-web}"
mkdir -p "$OUT" && OUT="$(cd "$OUT" && pwd)"
DEPS="${LUMIVO_WEB_DEPS:-$HOME/.cache/lumivo-web}"
JOBS="${JOBS:-4}"
export NODE_PATH=/usr/share/nodejs

[ -f "$DESKTOP/assets/fonts/NotoSans-Regular.ttf" ] || {
  echo "web build: $DESKTOP/assets has no content; build the desktop game first (make web does)" >&2
  exit 1
}
CMAKE_DIR="$OUT/cmake"
if [ ! -f "$CMAKE_DIR/build.ninja" ]; then
  emcmake cmake -S "$ROOT" -B "$CMAKE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DLUMIVO_WEB_PREFIX="$DEPS/prefix" -DLUMIVO_WEB_ASSETS="$DESKTOP/assets" \
    ${LUMIVO_WEB_CMAKE_FLAGS:-} >/dev/null
fi
cmake --build "$CMAKE_DIR" -j "$JOBS"

cp "$CMAKE_DIR/lumivo.js" "$CMAKE_DIR/lumivo.wasm" "$CMAKE_DIR/lumivo.data" "$OUT/"
cp "$ROOT/web/index.html" "$ROOT/web/boot.js" "$ROOT/web/manifest.webmanifest" "$OUT/"
mkdir -p "$OUT/fonts"
cp "$DESKTOP/assets/fonts/NotoSansCJK-Regular.ttc" "$OUT/fonts/"
for size in 192 512; do
  [ "$OUT/icon-$size.png" -nt "$ROOT/web/icon.svg" ] ||
    rsvg-convert -w $size -h $size "$ROOT/web/icon.svg" -o "$OUT/icon-$size.png"
done

# The service worker names its cache after the files it serves, so a new build replaces it.
FILES=(./ index.html boot.js lumivo.js lumivo.wasm lumivo.data manifest.webmanifest icon-192.png icon-512.png)
VERSION=$(cd "$OUT" && cat index.html boot.js lumivo.js lumivo.wasm lumivo.data | sha256sum | cut -c1-16)
LIST=$(printf '"%s",' "${FILES[@]}")
sed -e "s/@VERSION@/$VERSION/" -e "s|@FILES@|[${LIST%,}]|" "$ROOT/web/sw.js" >"$OUT/sw.js"
echo "web build: $OUT ($(du -sh --exclude=cmake "$OUT" | cut -f1))"
