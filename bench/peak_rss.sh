#!/usr/bin/env bash
# Peak resident memory (VmHWM) of whole games, for one or more builds side by side: a game in a
# window (the bot plays it under the X display in DISPLAY) and a headless game that writes every
# day's picture. Each build is a `bin/tarnwick` with its `data/` beside it (a build folder, or a
# copy of one kept as the baseline); the builds are run turn about, RUNS times each, and the
# median of each figure is printed in MiB. VmHWM is read from /proc/PID/status while the game
# runs and its last value is kept (it only ever grows); the kernel's own peak for the finished
# process (what `time -v` calls maximum resident) is printed beside it as a check.
# Usage: bench/peak_rss.sh [-r RUNS] [-s SEED] BUILD [BUILD ...]
#   DISPLAY=:32 bench/peak_rss.sh /tmp/baseline build
# The window figure is left out when DISPLAY is not set. Extra environment (for instance
# SDL_RENDER_DRIVER=software) reaches the game unchanged. Run one at a time on a display: a game
# whose window loses the focus to another one pauses, and its bot with it.
set -eu
runs=3
seed=7
while getopts "r:s:" option; do
  case $option in
    r) runs=$OPTARG ;;
    s) seed=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [[ $# -lt 1 ]]; then
  echo "usage: $0 [-r RUNS] [-s SEED] BUILD [BUILD ...]" >&2
  exit 2
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the game with the given arguments in a fresh data folder; prints "VMHWM_KIB MAXRSS_KIB".
measure() {
  local binary=$1
  shift
  rm -rf "$scratch/data" "$scratch/shots"
  mkdir -p "$scratch/shots"
  /usr/bin/time -f "%M" -o "$scratch/maxrss" \
    "$binary" --data-dir "$scratch/data" --autoplay="$seed" --seed "$seed" --games 1 "$@" \
    >/dev/null 2>&1 &
  local timer=$!
  local game=""
  while [[ -z $game ]] && kill -0 "$timer" 2>/dev/null; do
    game=$(pgrep -P "$timer" || true)
    sleep 0.01
  done
  local peak=0
  while [[ -n $game ]] && [[ -r /proc/$game/status ]]; do
    local now
    now=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status" 2>/dev/null || true)
    [[ -n $now ]] && peak=$now
    sleep 0.05
  done
  wait "$timer" || true
  echo "$peak $(tail -n 1 "$scratch/maxrss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

scenarios=()
[[ -n ${DISPLAY:-} ]] && scenarios+=("window")
scenarios+=("headless")

declare -A hwm rss
for ((run = 1; run <= runs; ++run)); do
  for build in "$@"; do
    for scenario in "${scenarios[@]}"; do
      if [[ $scenario == window ]]; then
        read -r h m < <(measure "$build/bin/tarnwick" --windowed 1920x1080)
      else
        read -r h m < <(measure "$build/bin/tarnwick" --headless --screenshots "$scratch/shots")
      fi
      hwm[$build,$scenario]+="$h "
      rss[$build,$scenario]+="$m "
    done
  done
done

printf "%-10s" "MiB"
for build in "$@"; do printf "  %28s" "$build"; done
printf "\n"
for scenario in "${scenarios[@]}"; do
  printf "%-10s" "$scenario"
  for build in "$@"; do
    h=$(tr ' ' '\n' <<<"${hwm[$build,$scenario]}" | grep . | median)
    m=$(tr ' ' '\n' <<<"${rss[$build,$scenario]}" | grep . | median)
    printf "  %14s %13s" "$(awk -v k="$h" 'BEGIN { printf "VmHWM %.1f", k / 1024 }')" \
      "$(awk -v k="$m" 'BEGIN { printf "(max %.1f)", k / 1024 }')"
  done
  printf "\n"
done
