#!/usr/bin/env bash
# Runs the whole test suite RUNS times in a row (default 5) while every core is
# busy, each run from fresh per-test home folders (cold font and settings
# caches, as on a clean CI machine). A test that races the clock shows up here.
#
#   tools/stress-tests.sh [RUNS]
#
# STRESS_CPUS (default: the core count) sets the load, JOBS (default 4) the
# tests run side by side; SKIP_BUILD=1 uses the build as it is. Each run's log
# goes to build/stress/run-N.log; the exit status is non-zero when any run failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
cpus="${STRESS_CPUS:-$(nproc)}"
jobs="${JOBS:-4}"

"$root/tools/install-deps.sh"
if [ "${SKIP_BUILD:-0}" != 1 ]; then
    "$root/tools/build.sh" -DTALVYN_BUILD_TESTS=ON
fi

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
logs="$root/build/stress"
mkdir -p "$logs"

stress-ng --cpu "$cpus" --timeout 24h --quiet &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null; wait "$stress_pid" 2>/dev/null || true' EXIT

failed_runs=0
for run in $(seq 1 "$runs"); do
    # The tests' homes (build/tests/home-<test>) hold their font caches and
    # settings: every run starts without them.
    find "$root/build/tests" -maxdepth 1 -type d -name 'home-*' -exec rm -rf {} +
    log="$logs/run-$run.log"
    start=$(date +%s)
    if ctest --test-dir "$root/build" --output-on-failure -j"$jobs" --timeout 600 >"$log" 2>&1; then
        echo "run $run of $runs: passed ($(($(date +%s) - start)) s, load $(cut -d' ' -f1 /proc/loadavg))"
    else
        failed_runs=$((failed_runs + 1))
        echo "run $run of $runs: FAILED ($(($(date +%s) - start)) s), see $log"
        sed -n '/The following tests FAILED/,$p' "$log"
    fi
done

echo "$((runs - failed_runs)) of $runs runs passed"
[ "$failed_runs" -eq 0 ]
