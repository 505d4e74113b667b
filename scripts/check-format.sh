#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it.
# Usage: scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/zanto-format.$$; then
    grep -o '^[^:]*:[0-9]*' /tmp/zanto-format.$$ | sort -u | head -40
    rm -f /tmp/zanto-format.$$
    echo "clang-format: the files above are not formatted (scripts/check-format.sh --fix)" >&2
    exit 1
fi
rm -f /tmp/zanto-format.$$
