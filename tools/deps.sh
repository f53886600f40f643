# Debian packages the build needs, and the check that installs them.
# Sourced by run.sh and test.sh: `ensure_packages build` or `ensure_packages test`.

GLOBE_BUILD_PACKAGES=(
  cmake g++ make pkg-config
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libssl-dev
  libsndfile1-dev libfreetype-dev fonts-wqy-microhei fonts-dejavu-core libpng-dev libjpeg-dev libcpp-httplib-dev
  # video: FFmpeg's libraries
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  # rendering: EGL headless and an SDL2 window on Mesa (llvmpipe)
  libegl-dev libgl-dev libsdl2-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0
  # the sample content pack is made from these at set-up
  espeak-ng sox libsox-fmt-base libsox-fmt-mp3 ffmpeg xplanet-images famfamfam-flag-png
)
GLOBE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev xvfb
)

# Installs the missing packages of the given groups with apt-get when running as root; otherwise
# prints the exact install line and fails.
ensure_packages() {
  local wanted=("${GLOBE_BUILD_PACKAGES[@]}")
  for group in "$@"; do
    case "$group" in
      test) wanted+=("${GLOBE_TEST_PACKAGES[@]}") ;;
    esac
  done
  local missing=()
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null || { echo "apt-get update failed" >&2; return 1; }
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "apt-get install failed for: ${missing[*]}" >&2
      return 1
    }
  else
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# Configures (once) and builds the given targets in build/.
build_targets() {
  local top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  local dir="${GLOBE_BUILD_DIR:-$top/build}"
  local jobs
  jobs="$(nproc 2>/dev/null || echo 4)"
  # Configure every time (quick when nothing changed), so a checkout that gained targets builds.
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null || return 1
  else
    cmake -S "$top" -B "$dir" >/dev/null || return 1
  fi
  # Build output goes to standard error: standard output is the application's channel to a host.
  cmake --build "$dir" -j "$jobs" "$@" >&2
}
