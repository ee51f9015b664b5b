#!/usr/bin/env bash
# Builds every C library the game links as a static WebAssembly library, from Debian's source
# packages (fetch_sources.sh), into $LUMIVO_WEB_DEPS/prefix (default ~/.cache/lumivo-web).
# Each library is built once (a stamp per library); independent chains run side by side.
# Emscripten's ports are never used: they download from the internet.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
DEPS="${LUMIVO_WEB_DEPS:-$HOME/.cache/lumivo-web}"
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
WORK="$DEPS/work"
LOGS="$DEPS/logs"
JOBS="${JOBS:-4}"
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten needs Debian's acorn
# Only our prefix's .pc files: the host's would pull in host libraries.
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" PKG_CONFIG_PATH=""
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"  # what emconfigure hands pkg-config
CFLAGS_WASM="-O2"
BUILD_TRIPLE="$(/usr/share/misc/config.guess)"
mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig" "$WORK" "$LOGS"

bash "$ROOT/tools/web/fetch_sources.sh" "$DEPS"

done_() { [ -f "$PREFIX/.$1.done" ]; }
mark() { touch "$PREFIX/.$1.done"; }

# Runs one library's build function with its output in a log; the log's tail on failure.
step() {
  local name="$1"
  done_ "$name" && return 0
  echo "web deps: building $name"
  # A shell of its own, so that set -e holds inside (a tested function would ignore it).
  if ! bash -euo pipefail -c "build_$name" >"$LOGS/$name.log" 2>&1; then
    echo "web deps: $name failed; the end of $LOGS/$name.log:" >&2
    tail -30 "$LOGS/$name.log" >&2
    return 1
  fi
  mark "$name"
}

# Compiles the named C files of a source folder into one static library.
compile_lib() {
  local lib="$1" dir="$2"
  shift 2
  local out="$WORK/$lib"
  rm -rf "$out" && mkdir -p "$out"
  local objs=() f flags=()
  local files=()
  for f in "$@"; do
    case "$f" in -*) flags+=("$f") ;; *) files+=("$f") ;; esac
  done
  local failed=0
  for f in "${files[@]}"; do
    local o="$out/$(echo "$f" | tr '/' '_').o"
    emcc $CFLAGS_WASM "${flags[@]}" -I"$PREFIX/include" -c "$dir/$f" -o "$o" &
    objs+=("$o")
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || failed=1; done
  done
  while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
  [ $failed -eq 0 ] || { echo "compile_lib $lib: a file failed to compile" >&2; return 1; }
  rm -f "$PREFIX/lib/lib$lib.a"
  emar rcs "$PREFIX/lib/lib$lib.a" "${objs[@]}"
}

pc() {  # name version libs [requires]
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s\nVersion: %s\nRequires: %s\nLibs: -L${libdir} %s\nCflags: -I${includedir} %s\n' \
    "$PREFIX" "$1" "$1" "$2" "${4:-}" "$3" "${5:-}" >"$PREFIX/lib/pkgconfig/$1.pc"
}

fresh_config_scripts() { cp /usr/share/misc/config.sub /usr/share/misc/config.guess "$1"/ 2>/dev/null || true; }

autotools() {  # folder, configure arguments...
  local dir="$1"
  shift
  cd "$dir"
  emconfigure ./configure --build="$BUILD_TRIPLE" --host=wasm32-unknown-emscripten \
    --prefix="$PREFIX" --enable-static --disable-shared CFLAGS="$CFLAGS_WASM" "$@"
  emmake make -j"$JOBS"
  emmake make install
}

build_zlib() {
  local d="$SRC/zlib"
  compile_lib z "$d" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c \
    gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c -DHAVE_UNISTD_H
  cp "$d/zlib.h" "$d/zconf.h" "$PREFIX/include/"
  pc zlib 1.2.13 -lz
}

build_png() {
  local d="$SRC/libpng1.6"
  cp "$d/scripts/pnglibconf.h.prebuilt" "$d/pnglibconf.h"
  compile_lib png16 "$d" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c \
    pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c \
    -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0
  ln -sf libpng16.a "$PREFIX/lib/libpng.a"
  cp "$d/png.h" "$d/pngconf.h" "$d/pnglibconf.h" "$PREFIX/include/"
  pc libpng 1.6.39 -lpng16 zlib
  pc libpng16 1.6.39 -lpng16 zlib
}

build_freetype() {  # after zlib: its own copy of zlib would clash with ours at link time
  local b="$WORK/freetype"
  rm -rf "$b"
  emcmake cmake -S "$SRC/freetype" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$CFLAGS_WASM" \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$b" -j "$JOBS"
  cmake --install "$b"
}

build_harfbuzz() {  # after freetype: glyph loading goes through it
  local d="$SRC/harfbuzz/src"
  compile_lib harfbuzz "$d" harfbuzz.cc -DHAVE_FREETYPE=1 -I"$PREFIX/include/freetype2" \
    -fno-exceptions -fno-rtti -std=c++11
  mkdir -p "$PREFIX/include/harfbuzz"
  cp "$d"/hb.h "$d"/hb-*.h "$PREFIX/include/harfbuzz/"
  pc harfbuzz 6.0.0 -lharfbuzz freetype2 -I\${includedir}/harfbuzz
}

build_ogg() {
  local d="$SRC/libogg"
  mkdir -p "$PREFIX/include/ogg"
  sed -e 's/@INCLUDE_INTTYPES_H@/1/;s/@INCLUDE_STDINT_H@/1/;s/@INCLUDE_SYS_TYPES_H@/1/' \
    -e 's/@SIZE16@/int16_t/;s/@USIZE16@/uint16_t/;s/@SIZE32@/int32_t/;s/@USIZE32@/uint32_t/' \
    -e 's/@SIZE64@/int64_t/;s/@USIZE64@/uint64_t/' \
    "$d/include/ogg/config_types.h.in" >"$PREFIX/include/ogg/config_types.h"
  cp "$d/include/ogg/ogg.h" "$d/include/ogg/os_types.h" "$PREFIX/include/ogg/"
  compile_lib ogg "$d/src" framing.c bitwise.c
  pc ogg 1.3.5 -logg
}

build_vorbis() {  # after ogg
  local d="$SRC/libvorbis/lib"
  compile_lib vorbis "$d" mdct.c smallft.c block.c envelope.c window.c lsp.c lpc.c analysis.c \
    synthesis.c psy.c info.c floor1.c floor0.c res0.c mapping0.c registry.c codebook.c \
    sharedbook.c lookup.c bitrate.c -I"$SRC/libvorbis/include" -I"$d"
  compile_lib vorbisfile "$d" vorbisfile.c -I"$SRC/libvorbis/include"
  mkdir -p "$PREFIX/include/vorbis"
  cp "$SRC/libvorbis/include/vorbis/"*.h "$PREFIX/include/vorbis/"
  pc vorbis 1.3.7 -lvorbis ogg
  pc vorbisfile 1.3.7 -lvorbisfile vorbis
}

build_sqlite() {
  # The one-file amalgamation is generated by host tools (tclsh), then compiled for the web.
  local b="$WORK/sqlite-host"
  rm -rf "$b" && mkdir -p "$b" && cd "$b"
  "$SRC/sqlite3/configure" >/dev/null
  make sqlite3.c
  # No WAL: its shared-memory index needs mmap, which the browser's file system lacks.
  compile_lib sqlite3 "$b" sqlite3.c -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_WAL
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$PREFIX/include/"
  pc sqlite3 3.40.1 -lsqlite3
}

build_unibreak() {
  local d="$SRC/libunibreak/src"
  compile_lib unibreak "$d" unibreakbase.c unibreakdef.c linebreak.c linebreakdata.c \
    linebreakdef.c emojidef.c graphemebreak.c wordbreak.c eastasianwidthdef.c
  cp "$d"/unibreakbase.h "$d"/unibreakdef.h "$d"/linebreak.h "$d"/linebreakdef.h \
    "$d"/graphemebreak.h "$d"/wordbreak.h "$d"/eastasianwidthdef.h "$d"/emojidef.h "$PREFIX/include/"
  pc libunibreak 6.1 -lunibreak
}

build_fribidi() {
  fresh_config_scripts "$SRC/fribidi"
  autotools "$SRC/fribidi" --disable-docs --disable-deprecated
}

build_datrie() {
  fresh_config_scripts "$SRC/libdatrie/build-aux"
  autotools "$SRC/libdatrie" --disable-doxygen-doc
}

build_thai() {  # after datrie; the dictionary is the host's (identical), see the CMake step
  fresh_config_scripts "$SRC/libthai/build-aux"
  autotools "$SRC/libthai" --disable-dict --disable-doxygen-doc \
    DATRIE_CFLAGS="-I$PREFIX/include" DATRIE_LIBS="-L$PREFIX/lib -ldatrie"
}

build_sodium() {
  cd "$SRC/libsodium"
  [ -x configure ] || DO_NOT_UPDATE_CONFIG_SCRIPTS=1 ./autogen.sh
  fresh_config_scripts "$SRC/libsodium/build-aux"
  autotools "$SRC/libsodium" --without-pthreads --disable-ssp --disable-asm --disable-pie \
    --enable-minimal=no
}

build_sdl2() {
  local b="$WORK/sdl2"
  rm -rf "$b"
  emcmake cmake -S "$SRC/libsdl2" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_C_FLAGS="$CFLAGS_WASM" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
  cmake --build "$b" -j "$JOBS"
  cmake --install "$b"
}

build_sdl2_ttf() {  # after SDL2, FreeType and HarfBuzz
  local d="$SRC/libsdl2-ttf"
  compile_lib SDL2_ttf "$d" SDL_ttf.c -DTTF_USE_HARFBUZZ=1 -I"$PREFIX/include/SDL2" \
    -I"$PREFIX/include/freetype2" -I"$PREFIX/include/harfbuzz"
  cp "$d/SDL_ttf.h" "$PREFIX/include/SDL2/"
  pc SDL2_ttf 2.20.1 -lSDL2_ttf "sdl2 freetype2 harfbuzz"
}

build_sdl2_image() {  # after SDL2 and libpng: PNG only, the game's one picture format
  local d="$SRC/libsdl2-image"
  compile_lib SDL2_image "$d" IMG.c IMG_png.c IMG_bmp.c IMG_gif.c IMG_jpg.c IMG_jxl.c IMG_lbm.c \
    IMG_pcx.c IMG_pnm.c IMG_qoi.c IMG_svg.c IMG_tga.c IMG_tif.c IMG_webp.c IMG_xcf.c IMG_xpm.c \
    IMG_xv.c IMG_avif.c IMG_stb.c -DLOAD_PNG -DSAVE_PNG=1 -I"$PREFIX/include/SDL2"
  cp "$d/SDL_image.h" "$PREFIX/include/SDL2/"
  pc SDL2_image 2.6.3 -lSDL2_image "sdl2 libpng"
}

build_sdl2_mixer() {  # after SDL2 and libvorbis: OGG through vorbisfile, and WAV
  local d="$SRC/libsdl2-mixer/src"
  compile_lib SDL2_mixer "$d" mixer.c music.c effect_position.c effect_stereoreverse.c \
    effects_internal.c utils.c codecs/load_aiff.c codecs/load_voc.c codecs/music_wav.c \
    codecs/music_ogg.c codecs/mp3utils.c -DMUSIC_WAV -DMUSIC_OGG \
    -I"$SRC/libsdl2-mixer/include" -I"$PREFIX/include/SDL2" -I"$d" -I"$d/codecs"
  cp "$SRC/libsdl2-mixer/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
  pc SDL2_mixer 2.6.2 -lSDL2_mixer "sdl2 vorbisfile"
}

export -f $(declare -F | awk '{print $3}')
export DEPS PREFIX SRC WORK JOBS CFLAGS_WASM BUILD_TRIPLE

# Header-only libraries come from the host's Debian packages as they are.
cp -r /usr/include/nlohmann /usr/include/glm "$PREFIX/include/"

start=$(date +%s)
pids=()
# At most four compilers at once on a shared machine: SDL2 gets two, the other chains one each.
(export JOBS=2; step sdl2) & pids+=($!)
(export JOBS=1; step zlib && step png && step freetype && step harfbuzz && step ogg && step vorbis && step sqlite && step unibreak) & pids+=($!)
(export JOBS=1; step fribidi && step datrie && step thai && step sodium) & pids+=($!)
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ $fail -eq 0 ] || exit 1
step sdl2_ttf
step sdl2_image
step sdl2_mixer
echo "web deps: ready in $PREFIX ($(( $(date +%s) - start )) s)"
