#!/usr/bin/env bash
# Builds everything and runs the tests.
#   ./test.sh [ctest options]     (e.g. ./test.sh -R Scene)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/tools/deps.sh"
ensure_packages test
build_targets
dir="${GLOBE_BUILD_DIR:-$top/build}"
cd "$dir"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 4)" "$@"
