#!/usr/bin/env bash
# Runs every fuzz harness of tests/fuzz under libFuzzer (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer) for SECONDS each (default 60), built in
# ./build-fuzz. Inputs that reach new code stay in build-fuzz/corpus/<harness>;
# an input that breaks a property or crashes is kept in build-fuzz/crashes/ and
# fails the run: add it to tests/fuzz/corpus/<harness>/ with its mend.
#   FUZZ_JOBS=N   harnesses run side by side (default: half the cores)
#   FUZZ_ONLY="a b"  these harnesses only
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$root/build-fuzz"
if ! command -v clang++ >/dev/null; then
    echo "clang++ is needed (tools/install-deps.sh installs it)" >&2
    exit 2
fi

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

harnesses=(${FUZZ_ONLY:-dot_env file_names json_models token_expiry js_string_literal url_origin
    date_formatters preferences_loader})

# clang 14's function-type check trips on coroutine frames; it is the only one off.
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer-no-link"
flags+=" -fno-sanitize-recover=undefined -fno-sanitize=function"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DCMAKE_CXX_COMPILER=clang++ -DTALVYN_BUILD_TESTS=ON -DTALVYN_FUZZ=ON -DTALVYN_SHARED_LIBS=OFF \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=(--target "fuzz_$h"); done
cmake --build "$build" -j"${JOBS:-$(nproc)}" "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
jobs="${FUZZ_JOBS:-$(( ($(nproc) + 1) / 2 ))}"

run_one() {
    local h="$1" seeds="$build/seeds/$1"
    mkdir -p "$build/corpus/$h" "$build/crashes/$h" "$seeds" "$build/logs"
    # libFuzzer takes folders only: the outside vectors are copied in as seeds.
    while IFS= read -r seed; do
        [ -n "$seed" ] && [ -e "$seed" ] && cp -r "$seed" "$seeds/"
    done <"$build/tests/fuzz/seeds_$h.txt"
    if "$build/tests/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$h/" \
        "$build/corpus/$h" "$root/tests/fuzz/corpus/$h" "$seeds" >"$build/logs/$h.log" 2>&1; then
        echo "fuzz_$h: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$h.log" | grep -o '[0-9]*$') inputs"
    else
        echo "fuzz_$h: FAILED, see $build/logs/$h.log and $build/crashes/$h/"
        return 1
    fi
}

status=0
running=0
for h in "${harnesses[@]}"; do
    run_one "$h" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit $status
