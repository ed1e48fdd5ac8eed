#!/usr/bin/env bash
# Turns failure switches of the running substitute backend (the one tools/run.sh
# started) on and off, so each failure path can be seen by hand.
# Usage: tools/backend-switch.sh [--base URL] SWITCH ...
#   SWITCH is one quoted line:
#     "METHOD PATH KIND [NUMBER] [always]"  KIND: status, json, malformed, html (NUMBER: the
#                                           status), delay, noanswer (NUMBER: milliseconds),
#                                           drop; "always" keeps it for every request
#     "METHOD PATH clear"                   removes that route's switch
#     "reset"                               removes every switch
#     "samples varieties" / "samples demo"  the odd samples the tests use / the demo's again
# Example: tools/backend-switch.sh "GET /lbbpr/total-assets status 403 always"
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
base=""
if [ "${1:-}" = "--base" ]; then
    base="${2:?the backend base URL}"
    shift 2
fi
if [ $# -eq 0 ]; then
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
if [ -z "$base" ]; then
    log="$root/build/demo/substitute-backend.log"
    base="$(sed -n 's/^base URL //p' "$log" 2>/dev/null || true)"
    if [ -z "$base" ]; then
        echo "no running demo found ($log); start tools/run.sh or pass --base URL" >&2
        exit 1
    fi
fi
case "$base" in
    http://127.*|http://localhost[:/]*|http://\[::1\]*) ;;
    *) echo "the switches are taken on loopback only, not at $base" >&2; exit 1 ;;
esac
body="$(printf '%s\n' "$@")"
curl --silent --show-error --fail-with-body --noproxy '*' --max-time 10 \
    -H 'Content-Type: text/plain' --data-binary "$body" "${base%/}/substitute/switches"
