#!/usr/bin/env bash
# What a cold build of everything CI builds costs: the CPU-seconds (user +
# system of cmake, ninja, every compiler and linker) against the lines of C++
# in the tree, and their ratio per 1,000 lines. The compiler cache is off and
# the build folder is new, so every file is compiled as on a fresh machine.
# CPU-seconds hold on a shared machine where wall time does not; the 2-core
# figure is CPU-seconds / 2, the best a fresh two-core CI machine can do.
#
#   tools/build_cost.sh [build folder, default build-cost] [extra cmake arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-cost}"
shift || true
case "$dir" in /*) ;; *) dir="$PWD/$dir" ;; esac

rm -rf "$dir"
mkdir -p "$dir"
times="$dir/build-cost.times"
# The same configuration as CI's build (tools/test.sh under CI=true).
CI=true CCACHE_DISABLE=1 BUILD_DIR="$dir" /usr/bin/time -f "%U %S %e" -o "$times" \
    "$root/tools/build.sh" -DTALVYN_BUILD_TESTS=ON "$@" >"$dir/build-cost.log" 2>&1 || {
    tail -n 30 "$dir/build-cost.log" >&2
    exit 1
}

size="$(du -sm "$dir" | cut -f1)"
lines="$(cd "$root" && git ls-files -z -- '*.cpp' '*.h' | xargs -0 cat | wc -l)"
read -r user sys wall <"$times"
# The budgets: CPU-seconds per 1,000 lines, minutes on two cores, and the
# build folder in GB. Over any of them, the script fails.
awk -v u="$user" -v s="$sys" -v w="$wall" -v l="$lines" -v m="$size" 'BEGIN {
    cpu = u + s
    per_line = cpu * 1000 / l
    two_core = cpu / 2 / 60
    gb = m / 1024
    printf "cold build: %.0f CPU-s (user %.0f, sys %.0f), wall %.0f s\n", cpu, u, s, w
    printf "lines of C++: %d\n", l
    printf "CPU-s per 1,000 lines: %.1f (budget 12)\n", per_line
    printf "two-core estimate: %.1f min (budget 15)\n", two_core
    printf "build folder: %.1f GB (budget 3)\n", gb
    exit (per_line <= 12 && two_core <= 15 && gb <= 3 ? 0 : 1)
}'
