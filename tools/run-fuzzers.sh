#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   tools/run-fuzzers.sh [seconds-per-target]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
shopt -s nullglob
srcs=(tests/fuzz/*.cpp)
if [ ${#srcs[@]} -eq 0 ]; then echo "no fuzz targets"; exit 0; fi
# Warnings are errors here as in the other builds; an older folder is configured again.
grep -qs '^ZF_WERROR:BOOL=ON' build-fuzz/CMakeCache.txt || CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZF_FUZZ=ON -DZF_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"
for src in "${srcs[@]}"; do
  n=$(basename "$src" .cpp)
  corpus=build-fuzz/corpus/$n
  mkdir -p "$corpus"
  seeds=()
  [ -d "tests/fuzz/corpus/$n" ] && seeds=("tests/fuzz/corpus/$n")
  echo "== fuzz_$n for ${secs}s"
  ASAN_OPTIONS=detect_leaks=1 tools/in-scratch.sh build-fuzz/tests/fuzz/fuzz_$n -max_total_time="$secs" -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz_$n found a failure"; exit 1; }
done
