#!/usr/bin/env bash
# AddressSanitizer + UndefinedBehaviorSanitizer: builds the tests into
# ./build-sanitize and runs them. Extra arguments go to ctest (-R, -LE ...).
#   SANITIZE_BUILD_ONLY=1   configure and build, run nothing
#   SANITIZE_LABEL=core     build and run only the tests of this CTest label
#   SANITIZE_BATCH=N        build and run N test programs at a time, deleting each
#                           batch's programs after its run: every sanitized test
#                           program at once takes some 13 GB of disk
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$root/build-sanitize"

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Without it the cache refuses every file compiled with a precompiled header.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# -fno-sanitize-recover: undefined behaviour fails the test instead of only printing.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# File and line are all a sanitizer's report needs; full debug information
# would more than double the size of the build.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DTALVYN_BUILD_TESTS=ON -DTALVYN_DEBUG_INFO=lines \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -Wl,--compress-debug-sections=zlib" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined -Wl,--compress-debug-sections=zlib" \
    >/dev/null
targets=()
labels=()
if [ -n "${SANITIZE_LABEL:-}" ]; then
    # Each test is the program of the same name.
    for t in $(ctest --test-dir "$build" -N -L "$SANITIZE_LABEL" | sed -n 's/^ *Test *#[0-9]*: //p'); do
        targets+=(--target "$t")
    done
    labels=(-L "$SANITIZE_LABEL")
fi
if [ -z "${SANITIZE_BATCH:-}" ]; then
    cmake --build "$build" -j"${JOBS:-$(nproc)}" "${targets[@]}"
    [ -n "${SANITIZE_BUILD_ONLY:-}" ] && exit 0
fi

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
asan="detect_leaks=1:strict_init_order=1:check_initialization_order=1"

# Leaks inside Qt that our code cannot avoid are suppressed by the function that
# allocates (tools/lsan-qt.supp). The web engine's own teardown frees with a
# mismatched delete, and it never frees some process-wide objects: for the tests
# that start the engine, that one check is off and the engine's own leaks are
# suppressed (tools/lsan-webengine.supp). Nothing else is.
run_tests() {
    local status=0
    LSAN_OPTIONS="suppressions=$root/tools/lsan-qt.supp:print_suppressions=1" \
        ASAN_OPTIONS="$asan" ctest --test-dir "$build" --output-on-failure -j"${JOBS:-$(nproc)}" \
        --timeout 1200 -LE webengine "$@" || status=$?
    # Listed first, then searched: grep -q stopping early would fail the pipeline.
    local engine
    engine=$(ctest --test-dir "$build" -N -L webengine "$@")
    if grep -q "Test *#" <<<"$engine"; then
        LSAN_OPTIONS="suppressions=$root/tools/lsan-webengine.supp:print_suppressions=1" \
            ASAN_OPTIONS="$asan:new_delete_type_mismatch=0" ctest --test-dir "$build" \
            --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 1200 -L webengine "$@" ||
            status=$?
    fi
    return $status
}

if [ -z "${SANITIZE_BATCH:-}" ]; then
    status=0
    run_tests "${labels[@]}" "$@" || status=$?
    exit $status
fi

# Batches: each test's program (the first word of its command in the CTest files,
# when the build makes it) is built as a Ninja target, run, and deleted when it is
# a test program.
mapfile -t names < <(ctest --test-dir "$build" -N "${labels[@]}" "$@" |
    sed -n 's/^ *Test *#[0-9]*: //p')
status=0
for ((i = 0; i < ${#names[@]}; i += SANITIZE_BATCH)); do
    batch=("${names[@]:i:SANITIZE_BATCH}")
    programs=()
    for name in "${batch[@]}"; do
        program=$(grep -rhF --include=CTestTestfile.cmake "add_test([=[${name}]=] \"" "$build" |
            sed -n 's/^add_test(\[=\[[^]]*\]=\] "\([^"]*\)".*/\1/p' | head -n 1 || true)
        [[ "$program" == "$build"/* ]] && programs+=("${program#"$build"/}")
    done
    echo "=== ${batch[*]}"
    [ ${#programs[@]} -gt 0 ] && ninja -C "$build" -j"${JOBS:-$(nproc)}" "${programs[@]}"
    [ -n "${SANITIZE_BUILD_ONLY:-}" ] && continue
    regex="^($(IFS='|'; echo "${batch[*]}"))\$"
    run_tests "${labels[@]}" -R "$regex" || status=$?
    for program in "${programs[@]}"; do
        [[ "$program" == tests/* ]] && rm -f "$build/$program"
    done
done
exit $status
