#!/usr/bin/env bash
# Runs every benchmark program of the build (bench_*), under a virtual display when there is none, and
# keeps each one's JSON beside the build's text output. The figures worth keeping go into bench/results.md
# by hand, with the machine they ran on.
set -euo pipefail
build_dir=${1:-build}
out_dir="$build_dir/bench"
mkdir -p "$out_dir"
status=0
for program in "$build_dir"/bin/bench_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "== $name"
  run=("$program" --benchmark_out="$out_dir/$name.json" --benchmark_out_format=json)
  if [ -z "${DISPLAY:-}" ]; then
    ALSOFT_DRIVERS=null LP_NUM_THREADS=${LP_NUM_THREADS:-2} xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}" || status=1
  else
    ALSOFT_DRIVERS=null LP_NUM_THREADS=${LP_NUM_THREADS:-2} "${run[@]}" || status=1
  fi
done
# Start-up: process start to the game's first frame drawn, when the game itself is built.
if [ -x "$build_dir/bin/skidrift" ]; then
  echo "== start_to_first_frame"
  first_frame=(bash "$(dirname "$0")/../bench/start_to_first_frame.sh" "$build_dir" 5)
  if [ -z "${DISPLAY:-}" ]; then
    LP_NUM_THREADS=${LP_NUM_THREADS:-2} xvfb-run -a -s "-screen 0 1280x1024x24" "${first_frame[@]}" | tee "$out_dir/start_to_first_frame.txt" || status=1
  else
    LP_NUM_THREADS=${LP_NUM_THREADS:-2} "${first_frame[@]}" | tee "$out_dir/start_to_first_frame.txt" || status=1
  fi
fi
exit $status
