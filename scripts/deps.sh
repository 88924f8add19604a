#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# As root it runs apt-get itself; otherwise it prints the exact command to run.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libpng-dev
  libthai-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-thai-tlwg
)
if [ "${1:-}" = "--with-display" ]; then
  packages+=(xvfb xdotool)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  $cmd
else
  echo "Missing packages. Run as root:"
  echo "  sudo apt-get update && sudo $cmd"
  exit 1
fi
