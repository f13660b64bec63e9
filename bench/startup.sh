#!/bin/bash
# Whole-process start-up figures, in turn, run after run (so a drift of the shared machine falls
# on every figure alike), medians of RUNS runs (default 9):
#   window first frame   exec -> the first frame presented in a window: the game, and the least
#                        program that opens the same window and presents one frame
#   window menu          exec -> the first frame in which the menu takes a tap, in a window
#   headless menu        the whole process of --headless --exit-when-interactive
#   headless empty       the whole process of --headless --scene Empty --frames 1
# each on a first launch (a fresh data folder) and on a later launch (a data folder a run has
# used before). The window figures need a display (DISPLAY); the times come from the game's
# --trace-startup lines, whose wall clock is held against the one noted just before exec.
#   bench/startup.sh [RUNS] [BUILD_DIR]
set -euo pipefail

runs=${1:-9}
build=${2:-build}
game="$build/bin/tarnwick"
baseline="$build/bin/tarnwick_bench_window_baseline"
size=1280x720
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds from `start` (seconds, the wall clock) to the milestone in the log `file`.
since() {
    local start=$1 file=$2 milestone=$3
    local at
    at=$(sed -n "s/.*Startup trace: $milestone at \([0-9.]*\) s.*/\1/p" "$file" | head -n 1)
    [ -n "$at" ] || { echo "no '$milestone' in $file" >&2; cat "$file" >&2; exit 1; }
    echo "($at - $start) * 1000" | bc -l
}

# Runs the command, its stderr into `file`; prints the start on the wall clock.
launch() {
    local file=$1
    shift
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>"$file" || { cat "$file" >&2; exit 1; }
    echo "$start"
}

# Wall milliseconds of the whole command.
whole() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    echo "($EPOCHREALTIME - $start) * 1000" | bc -l
}

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A figures
note() { figures[$1]+="$2"$'\n'; }

later="$work/later"
"$game" --headless --exit-when-interactive --data-dir "$later" >/dev/null 2>&1
windowLater="$work/window-later"
if [ -n "${DISPLAY:-}" ]; then
    "$game" --windowed $size --exit-when-interactive --data-dir "$windowLater" >/dev/null 2>&1
fi

for ((run = 0; run < runs; run++)); do
    if [ -n "${DISPLAY:-}" ]; then
        start=$(launch "$work/log" "$baseline" --windowed $size --trace-startup)
        note "baseline first frame" "$(since "$start" "$work/log" "first frame shown")"
        rm -rf "$work/fresh"
        start=$(launch "$work/log" "$game" --windowed $size --exit-when-interactive \
            --trace-startup --data-dir "$work/fresh")
        note "first launch: window first frame" "$(since "$start" "$work/log" "first frame shown")"
        note "first launch: window menu" "$(since "$start" "$work/log" "menu takes taps")"
        start=$(launch "$work/log" "$game" --windowed $size --exit-when-interactive \
            --trace-startup --data-dir "$windowLater")
        note "later launch: window first frame" "$(since "$start" "$work/log" "first frame shown")"
        note "later launch: window menu" "$(since "$start" "$work/log" "menu takes taps")"
    fi
    rm -rf "$work/fresh"
    note "first launch: headless menu" \
        "$(whole "$game" --headless --exit-when-interactive --data-dir "$work/fresh")"
    note "later launch: headless menu" \
        "$(whole "$game" --headless --exit-when-interactive --data-dir "$later")"
    rm -rf "$work/empty"
    note "headless empty scene" \
        "$(whole "$game" --headless --scene Empty --frames 1 --data-dir "$work/empty")"
done

printf '%-36s %10s   (median of %d runs)\n' figure ms "$runs"
for name in "baseline first frame" "first launch: window first frame" \
    "later launch: window first frame" "first launch: window menu" "later launch: window menu" \
    "first launch: headless menu" "later launch: headless menu" "headless empty scene"; do
    [ -n "${figures[$name]:-}" ] || continue
    printf '%-36s %10s\n' "$name" "$(printf '%s' "${figures[$name]}" | median)"
done
