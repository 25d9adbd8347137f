#!/usr/bin/env bash
# Installs the Debian packages the build and the game need (when missing), then configures
# and builds one preset, everything or the targets named:
#   scripts/setup.sh [debug|release|asan|bench] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
shift $(($# > 0 ? 1 : 0))
targets=("$@")

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev libfmt-dev libutfcpp-dev
  libpcre2-dev libcpp-httplib-dev libstb-dev libcli11-dev
  xdg-utils) # xdg-open: the rating prompt opens the store page with it

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "These Debian packages are missing; install them as root and run again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
