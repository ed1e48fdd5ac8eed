#!/usr/bin/env bash
# Configures and builds into ./build (Ninja, ccache). Extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Debug keeps assertions on and compiles fastest; tests and the demo both use it.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" "${launcher[@]}" "$@" >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
