# SPDX-License-Identifier: Apache-2.0
# Builds the libraries the browser build links, from Debian's source packages, as static
# WebAssembly libraries in one prefix. Sourced by scripts/web.sh, which sets WEB (the build-web
# folder), JOBS and EM_CONFIG. The prefix is keyed by the source versions, the compiler and this
# recipe, so a later run reuses it and only a change of one of them rebuilds it.
#
# Only what the app uses in the browser, with the smallest configurations: no HarfBuzz (the
# texts need no shaping), no libsndfile, FLAC or Opus (every sound is Ogg Vorbis, read with
# libvorbisfile), no TIFF or WebP.
# Small libraries are compiled directly: their configure steps would cost more than the build.

WEB_SOURCES=(libsdl2 libsdl2-ttf libsdl2-image freetype libpng1.6 zlib libogg libvorbis sqlite3 libmd)
# Every library is built with threads: the app's decoders and progress writer run on threads.
WEB_CFLAGS="-O2 -pthread"

web_deps_key() {
  local dscs
  dscs=$(cd "$WEB" && apt-get source --print-uris "${WEB_SOURCES[@]}" 2>/dev/null | grep -o "'[^']*\.dsc'" | xargs -n1 basename | sort)
  [ -n "$dscs" ] || { echo "web.sh: apt-get source lists no source packages (is a deb-src line there?)" >&2; return 1; }
  { echo "$dscs"; emcc --version | head -1; echo "$WEB_CFLAGS"; declare -f web_build_deps web_cmake web_plain_lib; } |
    sha1sum | cut -c1-12
}

web_fetch_sources() {
  mkdir -p "$WEB/src"
  cd "$WEB/src"
  local p
  for p in "${WEB_SOURCES[@]}"; do
    ls -d "$p"-*/ >/dev/null 2>&1 || apt-get source -qq --only-source "$p" >/dev/null 2>&1 ||
      apt-get source -q --only-source "$p"
  done
  cd - >/dev/null
}

# web_cmake SRC BUILD [options]: configure, build and install one CMake project into the prefix.
web_cmake() {
  local src=$1 bld=$2
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS="$WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$WEB_CFLAGS" "$@" >"$bld.log" 2>&1 ||
    { tail -30 "$bld.log"; return 1; }
  cmake --build "$bld" -j "$JOBS" >>"$bld.log" 2>&1 && cmake --install "$bld" >>"$bld.log" 2>&1 ||
    { tail -30 "$bld.log"; return 1; }
}

# web_plain_lib NAME DIR "CFLAGS" FILES...: compiles C files into PREFIX/lib/libNAME.a.
web_plain_lib() {
  local name=$1 dir=$2 flags=$3
  shift 3
  local out="$BUILD/$name" f objs=()
  mkdir -p "$out"
  for f in "$@"; do objs+=("$out/$(basename "${f%.c}").o"); done
  for f in "$@"; do
    echo "emcc $WEB_CFLAGS $flags -I$PREFIX/include -c $dir/$f -o $out/$(basename "${f%.c}").o"
  done | xargs -P "$JOBS" -I{} sh -c '{}'
  local o
  for o in "${objs[@]}"; do [ -f "$o" ] || { echo "web.sh: $o was not built" >&2; return 1; }; done
  emar rcs "$PREFIX/lib/lib$name.a" "${objs[@]}"
}

web_pc() {  # web_pc NAME VERSION LIBS [REQUIRES [CFLAGS]]
  cat >"$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 (WebAssembly)
Version: $2
Requires: ${4:-}
Libs: -L\${libdir} $3
Cflags: -I\${includedir} ${5:-}
EOF
}

web_build_deps() {
  local s="$WEB/src"
  mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig" "$BUILD"
  local d

  d=$(ls -d "$s"/zlib-*/ | head -1)
  web_plain_lib z "$d" "-DHAVE_UNISTD_H" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c \
    gzwrite.c infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$d/zlib.h" "$d/zconf.h" "$PREFIX/include/"
  web_pc zlib 1.2.13 -lz

  d=$(ls -d "$s"/libpng1.6-*/ | head -1)
  cp "$d/scripts/pnglibconf.h.prebuilt" "$PREFIX/include/pnglibconf.h"
  web_plain_lib png16 "$d" "-DPNG_ARM_NEON_OPT=0" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c \
    pngrio.c pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  cp "$d/png.h" "$d/pngconf.h" "$PREFIX/include/"
  ln -sf libpng16.a "$PREFIX/lib/libpng.a"
  web_pc libpng 1.6 -lpng16 zlib
  ln -sf libpng.pc "$PREFIX/lib/pkgconfig/libpng16.pc"

  d=$(ls -d "$s"/libogg-*/ | head -1)
  mkdir -p "$PREFIX/include/ogg"
  cp "$d"/include/ogg/ogg.h "$d"/include/ogg/os_types.h "$PREFIX/include/ogg/"
  cat >"$PREFIX/include/ogg/config_types.h" <<'EOF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF
  web_plain_lib ogg "$d/src" "" bitwise.c framing.c
  web_pc ogg 1.3.5 -logg

  d=$(ls -d "$s"/libvorbis-*/ | head -1)
  mkdir -p "$PREFIX/include/vorbis"
  cp "$d"/include/vorbis/*.h "$PREFIX/include/vorbis/"
  web_plain_lib vorbis "$d/lib" "-I$d/lib -I$d/include" analysis.c bitrate.c block.c codebook.c envelope.c \
    floor0.c floor1.c info.c lookup.c lpc.c lsp.c mapping0.c mdct.c psy.c registry.c res0.c sharedbook.c \
    smallft.c synthesis.c window.c
  web_plain_lib vorbisfile "$d/lib" "-I$d/lib -I$d/include" vorbisfile.c
  web_pc vorbis 1.3.7 -lvorbis ogg
  web_pc vorbisfile 1.3.7 -lvorbisfile vorbis

  # The digests (MD5 and SHA-256) only; the library's configure checks nothing these need.
  d=$(ls -d "$s"/libmd-*/ | head -1)
  mkdir -p "$BUILD/md-config"
  : >"$BUILD/md-config/config.h"
  web_plain_lib md "$d/src" "-I$BUILD/md-config -I$d/include -I$d/src" md5.c sha2.c
  cp "$d/include/md5.h" "$d/include/sha2.h" "$PREFIX/include/"
  web_pc libmd 1.0.4 -lmd

  # SQLite's amalgamation is generated on the host (it needs tclsh), then compiled once.
  d=$(ls -d "$s"/sqlite3-*/ | head -1)
  if [ ! -f "$BUILD/sqlite-gen/sqlite3.c" ]; then
    mkdir -p "$BUILD/sqlite-gen"
    (cd "$BUILD/sqlite-gen" && "$d/configure" --disable-tcl >configure.log 2>&1 && make -j "$JOBS" sqlite3.c >make.log 2>&1) ||
      { tail -20 "$BUILD/sqlite-gen/make.log" "$BUILD/sqlite-gen/configure.log"; return 1; }
  fi
  web_plain_lib sqlite3 "$BUILD/sqlite-gen" "-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_MEMSTATUS=0" sqlite3.c
  cp "$BUILD/sqlite-gen/sqlite3.h" "$BUILD/sqlite-gen/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
    cp "$BUILD/sqlite-gen/sqlite3.h" "$PREFIX/include/"
  web_pc sqlite3 3.40.1 -lsqlite3

  d=$(ls -d "$s"/freetype-*/ | head -1)
  web_cmake "$d" "$BUILD/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$PREFIX" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"

  d=$(ls -d "$s"/libsdl2-2*/ | head -1)
  web_cmake "$d" "$BUILD/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON \
    -DSDL_THREADS=ON -DSDL_HIDAPI=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=ON -DSDL_OFFSCREEN=OFF -DSDL_ASSEMBLY=OFF

  d=$(ls -d "$s"/libsdl2-ttf-*/ | head -1)
  web_cmake "$d" "$BUILD/sdl2_ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_INSTALL=ON -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  # Their CMake writes no pkg-config files for Emscripten.
  web_pc SDL2_ttf 2.20.1 -lSDL2_ttf "sdl2 freetype2" "-I$PREFIX/include/SDL2"

  d=$(ls -d "$s"/libsdl2-image-*/ | head -1)
  web_cmake "$d" "$BUILD/sdl2_image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  web_pc SDL2_image 2.6.3 -lSDL2_image "sdl2 libpng" "-I$PREFIX/include/SDL2"
}
