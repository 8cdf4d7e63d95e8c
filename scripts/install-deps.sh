#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; silent when all are there.
set -euo pipefail

BRAWLMORE_PACKAGES=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev libsdl2-dev
  libsdl2-mixer-dev libimgui-dev libstb-dev libepoxy-dev libopengl-dev libgl1-mesa-dri libegl-mesa0
  libglx-mesa0 xvfb xauth fonts-dejavu-core)

missing=()
for p in "${BRAWLMORE_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "brawlmore: these Debian packages are missing and I am not root: ${missing[*]}" >&2
    echo "brawlmore: install them with: apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
echo "brawlmore: installing ${#missing[@]} Debian package(s): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
