#!/usr/bin/env bash
# Searches a winning run for each numbered track (every track when none is given), a few at a time, each in the
# race scene under its own virtual display (tests/tracks/track_run_search_test.cpp), keeping a run in
# tools/content/tracks/runs/<stem>.rec when it wins gold or beats the one kept; prints one line per track.
#     tools/content/tracks/search_all.sh [build directory] [track number...]
set -uo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
shift || true
numbers=("$@")
if [ ${#numbers[@]} -eq 0 ]; then
  mapfile -t numbers < <(seq 1 62)
fi
printf '%s\n' "${numbers[@]}" | xargs -P "${SEARCH_JOBS:-3}" -I{} env ALSOFT_DRIVERS=null LP_NUM_THREADS=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$build/bin/test_tracks" --gtest_also_run_disabled_tests \
  "--gtest_filter=*TrackRunSearch*/{}" 2>/dev/null | grep --line-buffered "^RESULT"
