#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ (clang, libFuzzer, address and undefined-behaviour
# sanitizers) into build-fuzz/ and runs every one of them. Any crash, leak, undefined-behaviour
# report or input that takes longer than its time-out fails the run; the input is kept in
# build-fuzz/artifacts/ (replay it with `build-fuzz/fuzz/fuzz_NAME FILE`).
#
#   scripts/fuzz.sh                       the short run CI makes: each target from its checked-in
#                                         seeds with a fixed seed and a fixed number of runs
#   BULWARK_FUZZ_SECONDS=3600 scripts/fuzz.sh    each target that long with a random seed; what
#                                         it finds new is kept in build-fuzz/corpus/NAME/
#   BULWARK_FUZZ_TARGETS="ad_store gift_code"    only those targets (and only they are built)
#   BULWARK_FUZZ_PARALLEL=2               that many targets at a time (default 1)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BULWARK_FUZZ_BUILD_DIR:-$root/build-fuzz}
"$root/scripts/setup.sh" fuzz
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBULWARK_FUZZ=ON "${launcher[@]}" >/dev/null
build_targets=(fuzz)
if [ -n "${BULWARK_FUZZ_TARGETS:-}" ]; then
  build_targets=()
  for t in $BULWARK_FUZZ_TARGETS; do build_targets+=("fuzz_$t"); done
fi
cmake --build "$build" -j"${BULWARK_JOBS:-$(nproc)}" --target "${build_targets[@]}"

# The short run's number of inputs per target, sized so that all of them take well under three
# minutes on a busy machine (the booted game runs a frame an input). `-max_total_time` only
# guards that bound: on a machine that slow a target stops early and still passes.
declare -A short_runs=(
  [xml_tables]=8000 [number_text]=40000 [saved_records]=20000 [headless_script]=3000
  [ad_config]=3000 [ad_store]=3000 [receivers]=400 [gift_code]=400 [network_time]=20000
)
short_cap=17

export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/artifacts" "$build/logs"

targets=()
if [ -n "${BULWARK_FUZZ_TARGETS:-}" ]; then
  for t in $BULWARK_FUZZ_TARGETS; do targets+=("$t"); done
else
  for exe in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

run_one() {
  local name=$1 exe="$build/fuzz/fuzz_$1" seeds="$root/tests/fuzz/corpus/$1" log="$build/logs/$1.log"
  local args=(-timeout=10 -rss_limit_mb=2560 -max_len=4096 -print_final_stats=1
              -artifact_prefix="$build/artifacts/$name-")
  [ -f "$root/tests/fuzz/dict/$name.dict" ] && args+=(-dict="$root/tests/fuzz/dict/$name.dict")
  local work
  if [ -n "${BULWARK_FUZZ_SECONDS:-}" ]; then
    work="$build/corpus/$name"
    mkdir -p "$work"
    args+=(-max_total_time="$BULWARK_FUZZ_SECONDS")
  else
    # A fresh folder each time, so every short run starts from the same inputs.
    work=$(mktemp -d)
    args+=(-seed=1 -runs="${short_runs[$name]:-10000}" -max_total_time=$short_cap)
  fi
  local status=0
  nice -n "${BULWARK_FUZZ_NICE:-0}" "$exe" "${args[@]}" "$work" "$seeds" >"$log" 2>&1 || status=$?
  [ -z "${BULWARK_FUZZ_SECONDS:-}" ] && rm -rf "$work"
  local execs cov ft
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $name: ok, ${execs:-?} inputs, coverage ${cov:-?} edges, ${ft:-?} features"
  else
    echo "fuzz $name: FAILED (status $status) after ${execs:-?} inputs; the log's end:"
    grep -v '^#[0-9]' "$log" | tail -40
    return 1
  fi
}

passed=0
failed=0
parallel=${BULWARK_FUZZ_PARALLEL:-1}
pids=()
names=()
reap() {
  local i=$1
  if wait "${pids[$i]}"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
for name in "${targets[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then
    echo "fuzz $name: no such target"
    failed=$((failed + 1))
    continue
  fi
  run_one "$name" &
  pids+=($!)
  names+=("$name")
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    reap 0
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do reap "$i"; done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
