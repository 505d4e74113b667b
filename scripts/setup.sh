#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  locales tzdata
  # screens (Qt 6 Widgets, uic/moc/rcc, lupdate/lrelease, Qt's own texts) and reports
  qt6-base-dev qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libgl1-mesa-dev fonts-liberation2
  # PDF merging, PDF and barcode checks in tests, fuzzing
  libqpdf-dev poppler-utils zbar-tools libclang-rt-14-dev clang-14
  # llvm-symbolizer: the sanitizers' and fuzzers' traces name their functions and lines
  llvm
  # SOAP contracts: the generator and the runtime read XML; xmllint checks written XML against them
  libxml2-dev libxml2-utils
  # interest formulas (evaluator and trace workbook); unzip reads the workbook back in tests
  libmuparser-dev libxlsxwriter-dev unzip
  # web services: HTTP over libcurl, JSON; a loopback HTTP server for the tests and benchmarks
  libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev
  # the TLS tests make their own certificates
  openssl
  # format check; ccache speeds up rebuilds and clean clones, lld links faster
  clang-format ccache lld
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run under a Brazilian locale so that any hidden use of the
# machine's locale shows up.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR.utf8$'; then
  $SUDO sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen 2>/dev/null || true
  grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
