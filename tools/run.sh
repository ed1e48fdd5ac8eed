#!/usr/bin/env bash
# One command: install what is missing, build, start the substitute backend on
# loopback and the app pointed at it. Closing the app stops the backend.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
# Only what the demo runs (the app with its web engine module, and the
# substitute backend), not the tests.
TARGETS="talvyn-connect substitute-backend" "$root/tools/build.sh" -DTALVYN_BUILD_TESTS=ON

work="$root/build/demo"
# The demo's work (checks sent, files uploaded, users added) is kept here across
# runs; --fresh starts over from the samples.
state="$work/state"
if [ "${1:-}" = "--fresh" ]; then
    shift
    rm -rf "$state"
fi
mkdir -p "$work"
log="$work/substitute-backend.log"

"$root/build/tools/substitute_backend/substitute-backend" --state "$state" >"$log" 2>&1 &
backend=$!
trap 'kill "$backend" 2>/dev/null || true' EXIT

base=""
for _ in $(seq 1 100); do
    base="$(sed -n 's/^base URL //p' "$log")"
    [ -n "$base" ] && break
    sleep 0.1
done
if [ -z "$base" ]; then
    echo "the substitute backend did not start; see $log" >&2
    exit 1
fi

# Every address of the app points at the one substitute server.
env_file="$work/demo.env"
"$root/tools/demo_env.sh" "$base" >"$env_file"

echo "Substitute backend at $base"
sed -n '/^sample accounts/,$p' "$log"
# The demo sends no mail: the code of each password reset ("Lupa kata sandi?")
# shows here as the backend issues it.
tail -n +1 -f --pid="$backend" "$log" | grep --line-buffered '^kode OTP untuk ' &

"$root/build/src/talvyn-connect" --env-file "$env_file" "$@"
