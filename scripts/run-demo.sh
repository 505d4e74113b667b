#!/usr/bin/env bash
# Set-up, build, and the main job on the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export TZ=America/Sao_Paulo
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zanto-demo-db
mkdir -p demo
build/release/hostdb/zanto-demo-db demo/zanto-demo.db
