#!/usr/bin/env bash
# One command: install what is missing, build, start the substitute backends on
# loopback and the app pointed at them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
"$root/tools/build.sh" -DTALVYN_BUILD_TESTS=ON

work="$root/build/demo"
mkdir -p "$work"
exec "$root/build/src/talvyn-connect" "$@"
