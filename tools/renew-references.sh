#!/usr/bin/env bash
# Renews the reference pictures of tests/references/ after a change of look:
# builds the programs that draw them (the tour's screens and popups, the swept
# messages) and runs them so that every shot that differs from its reference
# (or has none) becomes the reference, and a reference no shot names any more
# goes. Commit the pictures with the change.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-build}"
[[ "$dir" = /* ]] || dir="$root/$dir"
TARGETS="tst_reference_pictures tst_popups" "$root/tools/build.sh" -DTALVYN_BUILD_TESTS=ON "$@"
TALVYN_RENEW_REFERENCES=1 ctest --test-dir "$dir" -R '^(tst_reference_pictures|tst_popups)$' \
    --output-on-failure
git -C "$root" status --short -- tests/references
