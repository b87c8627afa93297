#!/usr/bin/env bash
# Searches a winning run for each named track (every track when none is named), a few at a time, each under its
# own virtual display, writing tools/content/tracks/runs/<stem>.rec; prints one line per track.
#     tools/content/tracks/search_all.sh [build directory] [stem...]
set -uo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
shift || true
stems=("$@")
if [ ${#stems[@]} -eq 0 ]; then
  mapfile -t stems < <(python3 -c 'import sys; sys.path.insert(0, "tools/content/tracks"); import tracks; print("\n".join(t["stem"] for t in tracks.TRACKS))')
fi
printf '%s\n' "${stems[@]}" | xargs -P "${SEARCH_JOBS:-3}" -I{} env ALSOFT_DRIVERS=null LP_NUM_THREADS=1 \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/track_search" {} --write 2>/dev/null
