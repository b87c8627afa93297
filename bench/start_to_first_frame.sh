#!/usr/bin/env bash
# Process start to first frame drawn: starts the game (build_dir/bin/skidrift, from the source directory as the
# game runs, with a fresh per-user directory) on the current X display and polls its window, every 10 ms, until
# it shows a picture: pixels of more than one colour. The window is mapped, plain white, well before the game
# draws, so a window that is merely not black does not count. Prints one line per run and the median; needs
# DISPLAY (run_benchmarks.sh starts a virtual one). Usage: start_to_first_frame.sh <build_dir> [runs]
# GAME_CPUS (say 4,5) pins the game alone to those cores: run the script itself on another core then, or the
# polling (three processes every 10 ms) takes its time from the game it measures.
set -euo pipefail
build_dir=$(cd "${1:-build}" && pwd)
runs=${2:-5}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
binary="$build_dir/bin/skidrift"
[ -x "$binary" ] || { echo "no $binary"; exit 1; }

now_ms() { date +%s%3N; }
drawn='import sys
image = sys.stdin.buffer.read()
header = int.from_bytes(image[0:4], "big") if len(image) >= 80 else len(image)
colours = int.from_bytes(image[76:80], "big") if len(image) >= 80 else 0
pixels = image[header + 12 * colours:]
sys.exit(0 if len(pixels) >= 8 and pixels != pixels[0:4] * (len(pixels) // 4) else 1)'

times=()
for run in $(seq 1 "$runs"); do
  home=$(mktemp -d /tmp/skidrift_first_frame_XXXXXX)
  start=$(now_ms)
  (cd "$source_dir" && XDG_CONFIG_HOME="$home/config" HOME="$home" ALSOFT_DRIVERS=null exec ${GAME_CPUS:+taskset -c "$GAME_CPUS"} "$binary" >"$home/output.txt" 2>&1) &
  game=$!
  shown=""
  deadline=$((start + 30000))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    window=$(xdotool search --name '^Skidrift!$' 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
      # Past xwd's header and colour table, 32-bit pixels: one that differs from the first means a picture.
      if xwd -silent -id "$window" 2>/dev/null | python3 -c "$drawn"; then
        shown=$(now_ms)
        break
      fi
    fi
    sleep 0.01
  done
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  rm -rf "$home"
  if [ -z "$shown" ]; then
    echo "run $run: no frame within 30 s"
    exit 1
  fi
  times+=($((shown - start)))
  echo "run $run: first frame after $((shown - start)) ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to first frame, median of $runs: ${sorted[$((runs / 2))]} ms"
