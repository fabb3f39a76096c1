#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the art generators need and
# this machine lacks. Safe to run again: it only installs what is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # runtime libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev libharfbuzz-dev
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev libsodium-dev
  libcpp-httplib-dev libssl-dev zlib1g-dev libboost-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # fuzzing: clang with libFuzzer and the sanitizer runtimes, and the symbolizer for readable reports
  clang-14 libclang-rt-14-dev llvm-14
  # headless display for screenshots and end-to-end runs
  xvfb xauth
  # art and sound generators
  python3 python3-pil python3-numpy fonts-noto-core fonts-noto-ui-core fonts-dejavu-core fonts-dejavu-extra fonts-lato
  sox libsox-fmt-mp3 lame
  # handy for playing a hand by hand against the service
  curl ca-certificates
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "install-deps: missing packages (${missing[*]}) and not root, and sudo is not available" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
