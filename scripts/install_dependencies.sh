#!/usr/bin/env bash
# Installs the Debian packages Skidrift builds and tests with, skipping those already present.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build make pkg-config python3
  libcurl4-openssl-dev libbullet-dev libglew-dev nlohmann-json3-dev libstb-dev
  libopenal-dev libopenal1 libx11-dev libgl-dev libgl1-mesa-dri zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool fonts-dejavu-core libvorbis-dev clang clang-format python3-pil
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
