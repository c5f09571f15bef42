#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# `setup.sh fuzz` adds what the fuzz build needs: clang with libFuzzer and the symbolizer.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libgl-dev
  libfontconfig-dev fonts-wqy-microhei
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev libglm-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libimgui-dev
  xvfb xauth
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev llvm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
