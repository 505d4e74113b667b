#!/usr/bin/env bash
# Set-up, build and every test: the command CI runs.
#
#   scripts/test.sh            format check, the tree built once with the
#                              address and undefined-behaviour sanitizers and
#                              warnings as errors, every test under them, then
#                              the return readers fuzzed for a bounded time
#   scripts/test.sh PRESET     only that preset's build and tests (debug,
#                              asan-ubsan)
#
# Jobs follow the machine (nproc); ZANTO_JOBS overrides. ccache is used when
# installed (setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export TZ=America/Sao_Paulo
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
jobs="${ZANTO_JOBS:-$(nproc)}"
# A clone in another folder reuses the compiled objects of this one.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

stamp() { echo "== $(date +%T) $*"; }

build_and_test() {
    stamp "configure $1"
    cmake --preset "$1" >/dev/null
    stamp "build $1 (-j$jobs)"
    cmake --build --preset "$1" -j "$jobs"
    stamp "test $1"
    ctest --preset "$1" -j "$jobs"
}

if [ "$#" -gt 0 ]; then
    build_and_test "$1"
    exit 0
fi

stamp "format check"
scripts/check-format.sh
build_and_test asan-ubsan
stamp "fuzz"
ZANTO_JOBS="$jobs" scripts/fuzz.sh "${ZANTO_FUZZ_SECONDS:-15}"
stamp "done"
