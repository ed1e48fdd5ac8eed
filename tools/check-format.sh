#!/usr/bin/env bash
# Fails when a C++ source under src/, tests/, tools/ or bench/ differs from what
# clang-format makes of it (the .clang-format at the root).
#   tools/check-format.sh          list the files that differ; exit 1 if any
#   tools/check-format.sh --fix    format those files in place
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

fix=0
if [[ "${1:-}" == "--fix" ]]; then
    fix=1
elif [[ $# -gt 0 ]]; then
    echo "usage: $0 [--fix]" >&2
    exit 2
fi

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
    echo "check-format: $clang_format not found (tools/install-deps.sh installs it)" >&2
    exit 2
fi

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
    'tools/*.h' 'tools/*.cpp' 'bench/*.h' 'bench/*.cpp')

# One clang-format run over every file; it names each file that differs.
status=0
report="$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1)" || status=$?
mapfile -t differ < <(printf '%s\n' "$report" |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*/\1/p' | sort -u)
if [[ $status -ne 0 && ${#differ[@]} -eq 0 ]]; then
    printf '%s\n' "$report" >&2
    echo "check-format: $clang_format failed" >&2
    exit 2
fi

if [[ ${#differ[@]} -eq 0 ]]; then
    echo "check-format: ${#files[@]} files formatted"
    exit 0
fi
if [[ $fix -eq 1 ]]; then
    "$clang_format" -i "${differ[@]}"
    echo "check-format: formatted ${#differ[@]} file(s)"
    exit 0
fi
printf '%s\n' "${differ[@]}"
echo "check-format: ${#differ[@]} file(s) differ from clang-format; run tools/check-format.sh --fix" >&2
exit 1
