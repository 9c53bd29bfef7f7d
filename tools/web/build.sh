#!/usr/bin/env bash
# Builds Salvo for the browser into build-web/ (site in build-web/site).
#   SALVO_WEB_JOBS (3) parallel jobs; SALVO_WEB_BUILD (build-web) the build folder;
#   SALVO_WEB_TARGETS (salvo salvo_node) what to build; SALVO_WEB_CACHE the cache folder.
# The toolchain (a Debian trixie chroot with emscripten) and the wasm builds
# of the libraries are made once and kept in $XDG_CACHE_HOME/salvo-web, one
# stamp per item; a stamp that does not match its recipe rebuilds that item.
# Needs root (debootstrap, chroot) and Debian's archive.
set -euo pipefail
source "$(dirname "$0")/toolchain.sh"

TRIXIE_PACKAGES="emscripten cmake ninja-build pkg-config dpkg-dev nlohmann-json3-dev libstb-dev \
googletest python3 gcc g++ libc6-dev make tcl ca-certificates curl xz-utils fonts-dejavu-core fonts-dejavu-extra"

toolchain() {
  command -v debootstrap >/dev/null || apt-get install -y --no-install-recommends debootstrap
  rm -rf "$SALVO_WEB_ROOT"
  mkdir -p "$SALVO_WEB_CACHE"
  debootstrap --variant=minbase trixie "$SALVO_WEB_ROOT" http://deb.debian.org/debian
  cat >"$SALVO_WEB_ROOT/etc/apt/sources.list" <<'LIST'
deb http://deb.debian.org/debian trixie main
deb-src http://deb.debian.org/debian trixie main
deb-src http://deb.debian.org/debian sid main
LIST
  in_toolchain "apt-get -o Acquire::Check-Valid-Until=false update &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $TRIXIE_PACKAGES &&
    apt-get clean && emcc --version"
}

# Library recipes run inside the chroot: sources unpack in /opt/src and are
# removed once installed into the wasm prefix.
SOURCES=/opt/src
JOBS=${SALVO_WEB_JOBS:-3}
BUILD=${SALVO_WEB_BUILD:-build-web}
CMAKE_WASM="emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$SALVO_WEB_PREFIX \
-DCMAKE_FIND_ROOT_PATH=$SALVO_WEB_PREFIX -DBUILD_SHARED_LIBS=OFF"

# apt-get source of PACKAGE=VERSION into $SOURCES/NAME.
debian_source() {
  echo "set -e; rm -rf $SOURCES/$1; mkdir -p $SOURCES/$1; cd $SOURCES/$1;
    apt-get source --only-source -o Acquire::Check-Valid-Until=false $2 >/dev/null; cd \$(ls -d */ | head -1)"
}

sdl2() {
  in_toolchain "$(debian_source sdl2 libsdl2=2.32.4+dfsg-1) &&
    $CMAKE_WASM -S . -B build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF &&
    cmake --build build -j $JOBS && cmake --install build && rm -rf $SOURCES/sdl2"
}

bullet() {
  in_toolchain "$(debian_source bullet bullet=3.24+dfsg-2.1) &&
    $CMAKE_WASM -S . -B build -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
      -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
      -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF &&
    cmake --build build -j $JOBS && cmake --install build && rm -rf $SOURCES/bullet"
}

# The Debian source is the full tree: make the amalgamation with the host
# compiler and tcl, then compile that one file for wasm. No threads in the page.
sqlite() {
  in_toolchain "$(debian_source sqlite sqlite3=3.46.1-7+deb13u2) &&
    ./configure >/dev/null && make sqlite3.c >/dev/null &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    emar rcs $SALVO_WEB_PREFIX/lib/libsqlite3.a sqlite3.o &&
    mkdir -p $SALVO_WEB_PREFIX/include && cp sqlite3.h sqlite3ext.h $SALVO_WEB_PREFIX/include/ &&
    rm -rf $SOURCES/sqlite"
}

# sid's .dsc is not served, but its orig tarball is: that is enough.
recast() {
  in_toolchain "set -e; rm -rf $SOURCES/recast; mkdir -p $SOURCES/recast; cd $SOURCES/recast;
    url=\$(apt-get source --print-uris -o Acquire::Check-Valid-Until=false recastnavigation=1.6.0+dfsg-3 |
      grep -o \"'[^']*orig.tar[^']*'\" | tr -d \"'\");
    curl -fsSL \"\$url\" | tar xz --strip-components=1;
    $CMAKE_WASM -S . -B build -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
      -DRECASTNAVIGATION_EXAMPLES=OFF &&
    cmake --build build -j $JOBS && cmake --install build && rm -rf $SOURCES/recast"
}

googletest() {
  in_toolchain "set -e; rm -rf /tmp/gtest; $CMAKE_WASM -S /usr/src/googletest -B /tmp/gtest &&
    cmake --build /tmp/gtest -j $JOBS && cmake --install /tmp/gtest && rm -rf /tmp/gtest"
}

# Debian ships stb's implementations only as a shared library: compile the
# four the engine uses; the header-only libraries are copied, never the
# host's /usr/include (its glibc headers would shadow emscripten's libc).
headers() {
  in_toolchain "set -e; p=$SALVO_WEB_PREFIX; mkdir -p \$p/include \$p/lib \$p/share;
    rm -rf \$p/include/stb \$p/include/nlohmann \$p/share/cmake/nlohmann_json;
    cp -r /usr/include/stb /usr/include/nlohmann \$p/include/;
    mkdir -p \$p/share/cmake; cp -r /usr/share/cmake/nlohmann_json \$p/share/cmake/;
    cd /tmp; printf '%s\n' '#define STB_TRUETYPE_IMPLEMENTATION' '#define STB_RECT_PACK_IMPLEMENTATION' \
      '#define STB_IMAGE_IMPLEMENTATION' '#define STB_IMAGE_WRITE_IMPLEMENTATION' \
      '#include <stb/stb_rect_pack.h>' '#include <stb/stb_truetype.h>' '#include <stb/stb_image.h>' \
      '#include <stb/stb_image_write.h>' > stb.c;
    emcc -O2 -I\$p/include -c stb.c -o stb.o && emar rcs \$p/lib/libstb.a stb.o && rm stb.c stb.o"
}

cached_step toolchain "trixie emscripten-3.1.69 $(echo $TRIXIE_PACKAGES | sha256sum | cut -c1-8)"
cached_step headers "stb-debian nlohmann-json" toolchain
cached_step sqlite "sqlite 3.46.1" toolchain
cached_step recast "recastnavigation 1.6.0" toolchain
cached_step googletest "googletest 1.15 (trixie)" toolchain
cached_step bullet "bullet 3.24" toolchain
cached_step sdl2 "sdl2 2.32.4" toolchain

# The game itself: an ordinary CMake build with the emscripten toolchain, in
# build-web/ beside the native build/, then the site folder around it.
TARGETS=${SALVO_WEB_TARGETS:-salvo salvo_node}
start=$SECONDS
in_toolchain "set -e; cd /src;
  [ -f $BUILD/build.ninja ] || $CMAKE_WASM -S . -B $BUILD -DSALVO_BENCH=OFF -DSALVO_WEB_PREFIX=$SALVO_WEB_PREFIX;
  cmake --build $BUILD -j $JOBS --target $TARGETS"
echo "web: $BUILD built in $((SECONDS - start)) s"
python3 "$SALVO_SOURCE/tools/web/make_site.py" "$SALVO_SOURCE/$BUILD"
