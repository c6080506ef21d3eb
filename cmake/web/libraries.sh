#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, SQLite) for WebAssembly from Debian's own
# source packages, into PREFIX (include/, lib/). Each library is built once: a stamp file in PREFIX
# names the source version it was built from, so a later run reuses it.
#   cmake/web/libraries.sh WORKDIR PREFIX
# Needs emscripten and a deb-src entry for the machine's Debian mirror (./run web adds one).
set -euo pipefail
work=$1
prefix=$2
mkdir -p "$work" "$prefix/include" "$prefix/lib"
work=$(cd "$work" && pwd)
prefix=$(cd "$prefix" && pwd)
jobs=${LANESPLIT_WEB_JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emscripten finds its JavaScript modules there

# Unpacks Debian's source of PACKAGE into $work/PACKAGE-<version> and prints that folder.
fetch_source() {
  local package=$1 dir
  dir=$(find "$work" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n1)
  if [ -z "$dir" ]; then
    (cd "$work" && apt-get source -qq --download-only "$package" >&2 &&
      dpkg-source --no-check -x "$(ls -t "$package"_*.dsc | head -n1)" >&2)
    dir=$(find "$work" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n1)
  fi
  [ -n "$dir" ] || { echo "no source of $package" >&2; exit 1; }
  echo "$dir"
}

built() { [ -f "$prefix/.$1" ] && [ "$(cat "$prefix/.$1")" = "$2" ]; }
stamp() { echo "$2" >"$prefix/.$1"; }

sdl=$(fetch_source libsdl2)
if ! built sdl2 "$(basename "$sdl")"; then
  echo "web libraries: SDL2 from $(basename "$sdl")"
  # Threads are off: the page runs without SharedArrayBuffer (no cross-origin isolation needed).
  emcmake cmake -S "$sdl" -B "$work/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF >"$work/sdl2-configure.log"
  cmake --build "$work/sdl2-build" -- -j"$jobs" >"$work/sdl2-build.log"
  cmake --install "$work/sdl2-build" >/dev/null
  stamp sdl2 "$(basename "$sdl")"
fi

bullet=$(fetch_source bullet)
if ! built bullet "$(basename "$bullet")"; then
  echo "web libraries: Bullet from $(basename "$bullet")"
  # Single precision, as Debian's native build; the three unity sources hold every part the game uses.
  out="$work/bullet-build"
  mkdir -p "$out"
  pids=()
  for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
    em++ -O2 -std=c++17 -w -I"$bullet/src" -c "$bullet/src/$unit.cpp" -o "$out/$unit.o" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  rm -f "$prefix/lib/libbullet.a"
  emar rcs "$prefix/lib/libbullet.a" "$out"/*.o
  mkdir -p "$prefix/include/bullet"
  (cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  stamp bullet "$(basename "$bullet")"
fi

sqlite=$(fetch_source sqlite3)
if ! built sqlite3 "$(basename "$sqlite")"; then
  echo "web libraries: SQLite from $(basename "$sqlite")"
  # The amalgamation is made by the source's own native tools, then compiled for the page: one thread,
  # no loadable extensions.
  out="$work/sqlite-build"
  mkdir -p "$out"
  (cd "$out" && "$sqlite/configure" --disable-tcl >"$work/sqlite-configure.log" && make -j"$jobs" sqlite3.c >"$work/sqlite-build.log")
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$prefix/include/"
  stamp sqlite3 "$(basename "$sqlite")"
fi
