#!/usr/bin/env bash
# Configures and builds into ./build, or $BUILD_DIR (Ninja, ccache). Extra
# arguments go to cmake; TARGETS (space-separated) builds only those targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Lets the cache serve files compiled with a precompiled header.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Debug keeps assertions on and compiles fastest; tests and the demo both use it.
# CI keeps file and line for backtraces but no full debug information.
settings=()
[ "${CI:-}" = "true" ] && settings+=(-DTALVYN_DEBUG_INFO=lines)
dir="${BUILD_DIR:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" "${launcher[@]}" "${settings[@]}" "$@" >/dev/null
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j"${JOBS:-$(nproc)}" "${targets[@]}"
