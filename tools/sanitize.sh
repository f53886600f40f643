#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/
# and runs the test suite there. Any sanitizer report fails the test that met it, so this fails.
# The project's libraries are shared in this build: instrumented code with its debug information
# is large, and static libraries would put a copy of it into every test executable.
#   tools/sanitize.sh [ctest options]
# Leaks that D-Bus keeps at exit whatever the program does are suppressed by
# tools/sanitize-suppressions.txt, which names only that library. The GL driver is kept loaded
# until exit in these builds (engine/render/gl/Graphics.cpp), so the leak check sees what it holds.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/deps.sh"
ensure_packages test
dir="${GLOBE_SANITIZE_DIR:-$top/build-sanitize}"
jobs="${GLOBE_JOBS:-$(nproc 2>/dev/null || echo 4)}"
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Sanitize -DGLOBE_BUILD_BENCH=OFF -DGLOBE_SHARED_LIBS=ON \
    "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_SANITIZE="$flags" -DCMAKE_C_FLAGS_SANITIZE="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" >/dev/null
else
  cmake -S "$top" -B "$dir" -DGLOBE_SHARED_LIBS=ON >/dev/null
fi
cmake --build "$dir" -j "$jobs"
# intercept_tls_get_addr=0: gcc 12's leak check guesses the size of a library's dynamic TLS block
# from a glibc 2.19 header that newer glibc no longer writes; when a block happens to sit where
# that header would be, it scans a range made of garbage and crashes. Only libraries loaded at
# run time (the GL driver) have such blocks; the project's libraries are loaded at start, so their
# TLS is static and still scanned.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$top/tools/sanitize-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$dir"
# A hung test fails after 5 minutes (the slowest takes seconds) rather than holding up CI.
ctest --output-on-failure --timeout 300 -j "$jobs" "$@"
