#!/usr/bin/env bash
# Set-up, a release build of the host harness and the plug-in, and the main
# job on the demo database: the bank slips of its open titles, issued by the
# plug-in's slip engine through zanto-host and merged into one PDF. Prints
# where the file went. (The cheque-custody remittance is the README's second
# example.)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export TZ=America/Sao_Paulo
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target zanto-demo-db zanto-host zanto_financeiro
mkdir -p demo
build/release/hostdb/zanto-demo-db demo/zanto-demo.db
# zanto-host loads libzanto_financeiro.so from beside itself; --demo fills
# the demo data only when the database has none.
build/release/host/zanto-host --db demo/zanto-demo.db --demo boletos \
  --saida demo/BOLETOS.pdf
