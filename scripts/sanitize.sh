#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there. Any report fails the run: undefined behaviour
# aborts (no recovery) and a leak in our code fails the test that made it. It is a player
# build (BULWARK_DEVELOPER=OFF): its tests also check that no developer tool is in it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BULWARK_ASAN_BUILD_DIR:-$root/build-asan}
"$root/scripts/setup.sh"
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
flags="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBULWARK_DEVELOPER=OFF "${launcher[@]}" \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"${BULWARK_JOBS:-$(nproc)}" --target bulwark bulwark_tests

# The GL driver and libdbus keep allocations for the life of the process; they are not ours.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The store's kill-during-write rounds are slow under the sanitizers; the ordinary run does 200.
export BULWARK_CRASH_ITERATIONS=${BULWARK_CRASH_ITERATIONS:-25}
cd "$build"
ctest --output-on-failure -j"${BULWARK_JOBS:-$(nproc)}" -E '^window_smoke$' "$@"
# Under Xvfb the GL driver is loaded and unloaded with the window, so its own leaks have no
# module name left to suppress them by: the windowed tests run without the leak checker.
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
  ctest --output-on-failure -R '^window_smoke$' "$@"
