#!/usr/bin/env bash
# End-to-end speed of the headless application on the sample content, each figure printed with
# its goal:
#   - every walk-through of scripts/ (fresh data folder, so its downloads run too), headless and
#     drawing only its screenshots: game seconds per wall second (goal >= 200x);
#   - the hub scene for 600 frames headless: peak resident memory (goal <= 80 MB).
#   bench/walkthroughs.sh [--graphics always|on-demand|never]   (default: the application's own)
# It builds what it needs like ./run.sh, serves the content pack on loopback for the runs and
# writes the screenshots and each run's log into a temporary folder (kept with GLOBE_BENCH_KEEP=1).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/deps.sh"
ensure_packages
build_targets --target globe globe-content-builder globe-content-server globe-weather-server >&2
dir="${GLOBE_BUILD_DIR:-$top/build}"
"$dir/tools/globe-content-builder" --quiet --source "$top/content" --out "$dir/content-pack"
work="$(mktemp -d)"
coproc CONTENT { exec "$dir/tools/globe-content-server" --root "$dir/content-pack" --quiet; }
server_pid=$CONTENT_PID
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; [ -n "${GLOBE_BENCH_KEEP:-}" ] || rm -rf "$work"' EXIT
read -r line <&"${CONTENT[0]}"
url="${line#listening on }"
# The weather walk-throughs ask the loopback weather service, as in ./run.sh (a fifo: a second
# coproc would draw a warning from bash).
fifo="$(mktemp -u)"
mkfifo "$fifo"
"$dir/tools/globe-weather-server" --replies "$top/tools/weather-server/replies" --quiet >"$fifo" &
weather_pid=$!
trap 'kill "$server_pid" "$weather_pid" 2>/dev/null || true; wait "$server_pid" "$weather_pid" 2>/dev/null || true; [ -n "${GLOBE_BENCH_KEEP:-}" ] || rm -rf "$work"' EXIT
read -r line <"$fifo"
rm -f "$fifo"
weather="${line#listening on }"
frame_time=0.016667

# Runs globe with the given arguments after a run name (its log is WORK/NAME.log); prints
# "WALL_SECONDS PEAK_KB FRAMES".
measure() {
  local log="$work/$1.log"
  shift
  # The loopback service stands in for the outside services too, as in ./run.sh.
  (cd "$work" && /usr/bin/time -f "%e %M" -o "$work/time.txt" "$dir/app/globe" --content "$url" \
     --web-service "$url/p/index.php/" --version-service "$url/version/" --ar-data-service "$url/Vesko/Data" \
     --weather-service "$weather" --location 31.23,121.47 "$@" 2>"$log" >/dev/null)
  local frames
  frames="$(sed -n 's/.*globe: stopped after \([0-9]*\) frames.*/\1/p' "$log" | tail -1)"
  echo "$(cat "$work/time.txt") ${frames:-0}"
}

printf '%-34s %10s %10s %10s %8s\n' "run" "game s" "wall s" "ratio" "goal"
for script in "$top"/scripts/*.script; do
  extra=()
  # The offline weather walk-through runs with its service stopped (nothing listens on port 9).
  [ "$(basename "$script")" != weather-offline-demo.script ] || extra=(--weather-service http://127.0.0.1:9)
  read -r wall kb frames < <(measure "$(basename "$script")" --data "$work/data-$(basename "$script")" --script "$script" "${extra[@]}" "$@")
  awk -v n="$(basename "$script")" -v f="$frames" -v w="$wall" -v ft="$frame_time" 'BEGIN {
    g = f * ft; printf "%-34s %10.2f %10.2f %9.1fx %8s\n", n, g, w, (w > 0 ? g / w : 0), ">= 200x" }'
done
read -r wall kb frames < <(measure hub --data "$work/data-hub" --frames 600 "$@")
awk -v kb="$kb" -v w="$wall" 'BEGIN {
  printf "%-34s %10s %10.2f %8.1fMB %8s\n", "hub, 600 frames: peak RSS", "", w, kb / 1024, "<= 80 MB" }'
