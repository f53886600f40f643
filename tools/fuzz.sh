#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each for a while (default 30 s) from a seed
# corpus made of the repository's own files.
#   tools/fuzz.sh [seconds] [target ...]       GLOBE_FUZZ_JOBS=N runs N targets at once (default 2)
# Seeds go to build-fuzz/seeds/<target> (remade every run), what a run finds to
# build-fuzz/corpus/<target>, each run's output to build-fuzz/logs/<target>.log and crashing
# inputs to build-fuzz/crashes/. Fails when any target crashed.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$top/tools/deps.sh"
GLOBE_BUILD_PACKAGES+=(clang libclang-rt-14-dev)
ensure_packages test
seconds="${1:-30}"
shift || true
dir="$top/build-fuzz"
jobs="${GLOBE_FUZZ_JOBS:-2}"
# -fno-sanitize=function: clang 14's function check needs type information that C++ code built
# without it (the standard library, Debian's libraries) does not carry, and reports every call.
flags="-g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DGLOBE_BUILD_TESTS=OFF \
  -DGLOBE_BUILD_BENCH=OFF -DGLOBE_BUILD_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  >/dev/null
cmake --build "$dir" -j "${GLOBE_JOBS:-$(nproc)}"

# --- seeds: the repository's scenes, templates, models, catalogue, scripts and XML sets ---------
export ASAN_OPTIONS="detect_leaks=0"
"$dir/tools/globe-content-builder" --quiet --source "$top/content" --out "$dir/content-pack" >/dev/null
seeds="$dir/seeds"
rm -rf "$seeds"
sources=("$top/resources" "$top/content" "$top/scripts" "$top/tests" "$dir/content-pack")
seed() {  # seed TARGET PATTERN...: copies the repository's files matching the patterns
  local t=$1
  shift
  local names=()
  for p in "$@"; do names+=(-o -name "$p"); done
  mkdir -p "$seeds/$t"
  find "${sources[@]}" -type f -not -path '*/.build/*' \( "${names[@]:1}" \) -size -1024k -print0 |
    while IFS= read -r -d '' f; do cp "$f" "$seeds/$t/$(echo "$f" | md5sum | cut -c1-16)-$(basename "$f")"; done
}
lines() {  # lines TARGET: one seed per line of standard input
  local t=$1 n=0
  mkdir -p "$seeds/$t"
  while IFS= read -r l; do n=$((n + 1)); printf '%s' "$l" >"$seeds/$t/line-$n"; done
}
texts() {  # the texts of the XML sets' elements and attributes
  find "${sources[@]}" -type f -name '*.xml' -not -path '*/.build/*' -print0 |
    xargs -0 grep -hoE '>[^<>]{1,200}<|"[^"]{1,200}"' | sed -E 's/^[>"]//; s/[<"]$//' | sort -u | head -2000
}
seed xml_record '*.xml'
seed knowledge_list 'data.xml' '*.xml'
seed set_texts '*.xml'
texts | lines set_texts
seed pinyin '*.xml'
texts | grep -F '#' | lines pinyin
seed json_record '*.json'
seed catalogue 'catalogue.json' 'manifest.json'
seed scene_file '*.scene' '*.prefab' '*.mat'
seed script '*.script'
seed gltf '*.gltf' '*.glb'
seed weather_reply '*.xml' 'global.txt'
seed video_container '*.mp4' '*.webm' '*.mov'
texts | grep -E '^[-+0-9., eE]+$' | lines number_format
grep -h '^[^#]' "$top"/scripts/*.script | sed -nE 's/^[^ ]+[ ]+host[ ]+//p' | lines host_line
# The version service answers "false" or "<version>$<address>".
printf 'false\n%s\n' "1.0.0\$http://127.0.0.1:8080/globe-1.0.0.apk" "2.1.3\$https://example.com/download" | lines version_reply
# AR data packages: three sections (4-byte little-endian length, flag 0, body) from the repo's files.
package() {
  for f in "$@"; do
    local n
    n=$(stat -c %s "$f")
    printf "\\x$(printf %02x $((n & 255)))\\x$(printf %02x $(((n >> 8) & 255)))\\x$(printf %02x $(((n >> 16) & 255)))\\x$(printf %02x $(((n >> 24) & 255)))\\x00"
    cat "$f"
  done
}
mkdir -p "$seeds/ar_package"
package "$top/content/manifest.json" "$top/resources/AR/Datasets/earth.xml" "$top/resources/AR/CameraImage.jpg" >"$seeds/ar_package/earth.pkg"

# --- runs ----------------------------------------------------------------------------------------
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$dir"/fuzz/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
mkdir -p "$dir/logs" "$dir/crashes"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run() {
  local t=$1
  mkdir -p "$dir/corpus/$t" "$seeds/$t"
  "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$t-" "$dir/corpus/$t" "$seeds/$t" >"$dir/logs/$t.log" 2>&1
}
failed=()
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true
for t in "${targets[@]}"; do
  log="$dir/logs/$t.log"
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 || true)
  seedsn=$(find "$seeds/$t" -type f | wc -l)
  if grep -qE '^==[0-9]+==ERROR|^SUMMARY: (Address|Undefined|Leak)|runtime error:|deadly signal|Test unit written' "$log"; then
    failed+=("$t")
    echo "== $t: CRASH after ${runs:-?} runs (see $log and $dir/crashes/)"
  else
    echo "== $t: ${runs:-?} runs, ${cov:-cov: ?} from $seedsn seeds, no crash"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "crashed: ${failed[*]}" >&2; exit 1; }
