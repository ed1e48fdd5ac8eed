#!/usr/bin/env bash
# One command: install what is missing, build, and run every test headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
# Warnings fail the build here, as they do in CI.
"$root/tools/build.sh" -DTALVYN_BUILD_TESTS=ON -DTALVYN_WERROR=ON

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir "$root/build" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 600
