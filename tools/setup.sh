#!/usr/bin/env bash
# Installs the build and run dependencies that are missing (Debian 12).
set -euo pipefail

packages=(cmake ninja-build pkg-config g++ libbullet-dev librecast-dev libsdl2-dev
  libepoxy-dev libegl1 libegl-mesa0 xvfb xauth libgl1-mesa-dri libstb-dev fonts-dejavu-core libopenal-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcpp-httplib-dev libgtest-dev
  libgmock-dev libbenchmark-dev python3 clang-14 libclang-rt-14-dev dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
