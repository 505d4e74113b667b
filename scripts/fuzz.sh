#!/usr/bin/env bash
# Builds the libFuzzer targets of the collection-file return readers with
# clang-14 into build/fuzz and runs each one for a bounded time.
#
# Usage: scripts/fuzz.sh [seconds per target, default 30] [target ...]
# A finding stops the script with a non-zero status; the crashing input is
# left in build/fuzz/findings/<target>/. The seed corpora stay untouched:
# each run works on a copy under build/fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-30}"
shift || true

build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g -O1"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DZANTO_FUZZ=ON -DZANTO_BUILD_TESTS=OFF -DZANTO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target cb_fuzz -j "${ZANTO_JOBS:-$(nproc)}"

if [ "$#" -gt 0 ]; then alvos=("$@"); else mapfile -t alvos < <(grep -v '^$' "$build/cb_fuzz_targets.txt"); fi
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for alvo in "${alvos[@]}"; do
  semente=bankslip_component/fuzz/corpus/$alvo
  [ -d "$semente" ] || semente=bankslip_component/fuzz/corpus/cnab400
  corpus=$build/corpus/$alvo
  achados=$build/findings/$alvo
  mkdir -p "$corpus" "$achados"
  cp -n "$semente"/* "$corpus"/ 2>/dev/null || true
  echo "== $alvo ($segundos s, seeds from $semente)"
  "$build/bankslip_component/fuzz/$alvo" -max_total_time="$segundos" -max_len=65536 \
    -artifact_prefix="$achados/" -print_final_stats=1 "$corpus"
done
