#!/usr/bin/env bash
# Configures and builds the project into build/ (RelWithDebInfo, assertions on).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BULWARK_BUILD_DIR:-$root/build}
launcher=()
# A compiler cache, when the machine has one, makes rebuilds of other checkouts cheap.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${BULWARK_JOBS:-$(nproc)}" "$@"
