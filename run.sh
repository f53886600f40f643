#!/usr/bin/env bash
# Builds and runs the application on its built-in sample content.
#   ./run.sh [globe options]      (./run.sh --help lists them)
# The sample content pack is built (once, then incrementally) into build/content-pack and served
# by a loopback content service for the length of the run.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/tools/deps.sh"
ensure_packages
build_targets --target globe globe-content-builder globe-content-server globe-weather-server
dir="${GLOBE_BUILD_DIR:-$top/build}"
for a in "$@"; do
  if [ "$a" = "--help" ] || [ "$a" = "-h" ]; then exec "$dir/app/globe" --help; fi
done
"$dir/tools/globe-content-builder" --quiet --source "$top/content" --out "$dir/content-pack"
coproc CONTENT { exec "$dir/tools/globe-content-server" --root "$dir/content-pack" --quiet; }
server_pid=$CONTENT_PID
read -r line <&"${CONTENT[0]}"          # "listening on http://127.0.0.1:PORT"
service="${line#listening on }"
# The weather service's stand-in answers from the sample replies (tools/weather-server/replies).
# (A second coproc would draw a warning from bash: it reports through a fifo instead.)
fifo="$(mktemp -u)"
mkfifo "$fifo"
"$dir/tools/globe-weather-server" --replies "$top/tools/weather-server/replies" --quiet >"$fifo" &
weather_pid=$!
trap 'kill "$server_pid" "$weather_pid" 2>/dev/null || true; wait "$server_pid" "$weather_pid" 2>/dev/null || true' EXIT
read -r line <"$fifo"
rm -f "$fifo"
weather="${line#listening on }"
# The same loopback service stands in for the outside services: the AR data service's packages
# and the version service's answer are files of the pack (content/manifest.json, "files").
"$dir/app/globe" --content "$service" --web-service "$service/p/index.php/" \
  --version-service "$service/version/" --ar-data-service "$service/Vesko/Data" \
  --weather-service "$weather" "$@"
