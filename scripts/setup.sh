#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages the build, the app and the tests need (only what is missing),
# and those named as arguments (scripts/package.sh adds its own).
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libmd-dev libcli11-dev
  libcpp-httplib-dev libsqlite3-dev libboost-dev
  openssl locales
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libsndfile1-dev libxkbcommon-dev libx11-dev
  libxtst-dev libxdamage-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg
  xdg-utils
  espeak-ng festival festvox-us-slt-hts sox python3 python3-pil
  fonts-noto-color-emoji fonts-sil-andika fonts-noto-cjk
  xvfb xauth xdotool x11-apps imagemagick curl
  dpkg-dev file lintian desktop-file-utils appstream
)
PACKAGES+=("$@")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
