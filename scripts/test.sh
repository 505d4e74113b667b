#!/usr/bin/env bash
# Set-up, build and every test. Usage: scripts/test.sh [debug|asan-ubsan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"

scripts/setup.sh
export TZ=America/Sao_Paulo
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
