#!/usr/bin/env bash
# The share of one core a command uses once it has settled: started, left alone for SETTLE
# seconds, then its user and system time (from /proc/PID/stat) over SPAN seconds of wall time.
# Usage: bench/idle_cpu.sh SETTLE SPAN -- COMMAND [ARG ...]
#   bench/idle_cpu.sh 8 20 -- build/bin/tarnwick --headless --realtime --data-dir /tmp/idle
#   xvfb-run -a -s "-screen 0 1920x1080x24" \
#     bench/idle_cpu.sh 8 20 -- build/bin/tarnwick --windowed 1920x1080 --data-dir /tmp/idle
set -eu
if [[ $# -lt 4 || $3 != "--" ]]; then
  echo "usage: $0 SETTLE SPAN -- COMMAND [ARG ...]" >&2
  exit 2
fi
settle=$1
span=$2
shift 3
"$@" >/dev/null 2>&1 &
pid=$!
trap 'kill -TERM $pid 2>/dev/null || true' EXIT
sleep "$settle"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
start=$(date +%s.%N)
sleep "$span"
after=$(ticks)
end=$(date +%s.%N)
awk -v a="$before" -v b="$after" -v s="$start" -v e="$end" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "%.2f%% of one core over %.1f s\n", 100 * (b - a) / hz / (e - s), e - s }'
