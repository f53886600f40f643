#!/usr/bin/env bash
# Builds and runs the application on its built-in sample content.
#   ./run.sh [globe options]      (./run.sh --help lists them)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/tools/deps.sh"
ensure_packages
build_targets --target globe
dir="${GLOBE_BUILD_DIR:-$top/build}"
exec "$dir/app/globe" "$@"
