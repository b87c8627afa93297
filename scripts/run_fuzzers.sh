#!/usr/bin/env bash
# Builds every fuzz target as a libFuzzer program in a clang build of its own (AddressSanitizer and UBSan, every
# undefined behaviour fatal) and fuzzes each for FUZZ_SECONDS, at most FUZZ_JOBS at once, from its kept corpus.
# New inputs go to <build>/corpus/<target>/ (the kept corpus is only read); a finding is written to
# <build>/findings/ and makes the script fail. Leaks are findings too: after its fuzzing, each target runs every
# input of both corpora once more in one process whose exit is checked for memory no one holds any more (libFuzzer's
# own check after each input gives up on targets that keep caches, so it alone would let a leak through).
#
# usage: run_fuzzers.sh <build dir> <seconds> <jobs> [target ...]   (no targets: all of them)
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(mkdir -p "$1" && cd "$1" && pwd)"
seconds="$2"
jobs="$3"
shift 3

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$build_dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKIDRIFT_FUZZ=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" || exit 1
fi
targets=("$@")
build_targets=(fuzz_targets)
if [ ${#targets[@]} -gt 0 ]; then
  build_targets=("${targets[@]/#/fuzz_}")
fi
cmake --build "$build_dir" --target "${build_targets[@]}" -j "$jobs" || exit 1

if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build_dir"/bin/fuzz_*; do
    targets+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets" >&2
  exit 1
fi

mkdir -p "$build_dir/findings" "$build_dir/logs"
export ALSOFT_DRIVERS=null
# Targets write each input to a file: in memory when possible, or the disk sets the pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# Leaks are checked per input while fuzzing and at the exit of the leak run; what the GL, X and sound libraries keep
# until exit is not a finding (tests/fuzz/leak_suppressions.txt).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:leak_check_at_exit=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/fuzz/leak_suppressions.txt:print_suppressions=0}"

# FUZZ_MERGE=1: no fuzzing; the inputs found so far (<build>/corpus/<target>/) are merged into the kept corpus,
# which grows to at most FUZZ_MAX_FILES files (50) chosen for the edges they add.
merge_one() {
  local target="$1"
  local control="$build_dir/logs/$target.merge"
  local empty
  empty="$(mktemp -d)"
  mkdir -p "$build_dir/corpus/$target" "$root/tests/fuzz/corpus/$target"
  "$build_dir/bin/fuzz_$target" -merge=1 -use_counters=0 -merge_control_file="$control" "$empty" \
    "$root/tests/fuzz/corpus/$target" "$build_dir/corpus/$target" > "$build_dir/logs/$target.merge.log" 2>&1
  local status=$?
  rm -rf "$empty"
  if [ $status -ne 0 ]; then
    echo "merge $target: failed, see $build_dir/logs/$target.merge.log"
    return $status
  fi
  python3 "$root/scripts/minimize_fuzz_corpus.py" "$control" "$root/tests/fuzz/corpus/$target" "${FUZZ_MAX_FILES:-50}"
}

run_one() {
  local target="$1"
  local corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus" "$root/tests/fuzz/corpus/$target"
  "$build_dir/bin/fuzz_$target" "$corpus" "$root/tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build_dir/findings/$target-" > "$build_dir/logs/$target.log" 2>&1
  local status=$?
  local runs
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build_dir/logs/$target.log" | grep -o '[0-9]*$')"
  if [ $status -ne 0 ]; then
    echo "fuzz $target: FINDING (status $status), see $build_dir/logs/$target.log and $build_dir/findings/"
    return $status
  fi
  leak_one "$target" || return 1
  echo "fuzz $target: no finding in ${runs:-?} runs, no leak"
}

# Every input of both corpora once, in one process, with the leak check at its exit.
leak_one() {
  local target="$1"
  ASAN_OPTIONS="detect_leaks=1:leak_check_at_exit=1" "$build_dir/bin/fuzz_$target" -runs=0 -timeout=10 \
    -rss_limit_mb=2048 "$build_dir/corpus/$target" "$root/tests/fuzz/corpus/$target" \
    > "$build_dir/logs/$target.leaks.log" 2>&1
  local status=$?
  if [ $status -ne 0 ]; then
    echo "fuzz $target: LEAK or failure replaying the corpora (status $status), see $build_dir/logs/$target.leaks.log"
  fi
  return $status
}

run_all() {
  local failed=0
  local running=0
  local pids=()
  for target in "${targets[@]}"; do
    if [ -n "${FUZZ_MERGE:-}" ]; then
      merge_one "$target" &
    else
      run_one "$target" &
    fi
    pids+=($!)
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done
  while [ $running -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  return $failed
}

# Targets that draw need an X display: a virtual one when none is set.
if [ -z "${DISPLAY:-}" ] && [ -z "${SKIDRIFT_FUZZ_IN_XVFB:-}" ]; then
  export SKIDRIFT_FUZZ_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build_dir" "$seconds" "$jobs" "${targets[@]}"
fi
run_all
