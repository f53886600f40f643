#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and AddressSanitizer in build-fuzz/, then runs
# each for a while (default 30 s) on its own corpus in build-fuzz/corpus/<target>.
#   tools/fuzz.sh [seconds] [target ...]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/deps.sh"
GLOBE_BUILD_PACKAGES+=(clang libclang-rt-14-dev)
ensure_packages test
seconds="${1:-30}"
shift || true
dir="$top/build-fuzz"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DGLOBE_BUILD_TESTS=OFF \
    -DGLOBE_BUILD_BENCH=OFF -DGLOBE_BUILD_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -g" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$dir"/fuzz/fuzz_*; do targets+=("$(basename "$f")"); done
fi
for t in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$t"
  echo "== $t ($seconds s)"
  "$dir/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$dir/corpus/$t" 2>&1 | tail -3
done
