#!/usr/bin/env bash
# The share of one core a command uses once it has settled, and how often it wakes up: started,
# left alone for SETTLE seconds, then its user and system time (from /proc/PID/stat) and the
# voluntary context switches of all its threads (each one a thread going to sleep, so each one
# follows a wakeup; from /proc/PID/task/*/status) over SPAN seconds of wall time, the wakeups
# also per thread (name[id], those that woke at all). A thread that starts or ends inside the span counts only what it did then.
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
# One line per thread: its id, its voluntary switches so far and its name.
switches() {
  for task in /proc/"$pid"/task/*; do
    awk -v tid="${task##*/}" '
      /^Name:/ { name = $2 }
      /^voluntary_ctxt_switches:/ { count = $2 }
      END { if (count != "") print tid, count, name }' "$task/status" 2>/dev/null || true
  done
}
before=$(ticks)
switchesBefore=$(switches)
start=$(date +%s.%N)
sleep "$span"
after=$(ticks)
switchesAfter=$(switches)
end=$(date +%s.%N)
awk -v a="$before" -v b="$after" -v s="$start" -v e="$end" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "%.2f%% of one core over %.1f s\n", 100 * (b - a) / hz / (e - s), e - s }'
awk -v s="$start" -v e="$end" -v before="$switchesBefore" '
  BEGIN {
    n = split(before, lines, "\n")
    for (i = 1; i <= n; ++i) { split(lines[i], f, " "); start[f[1]] = f[2] }
  }
  {
    woken = $2 - (($1 in start) ? start[$1] : 0)
    total += woken
    if (woken > 0) perThread[$3 "[" $1 "]"] = woken
  }
  END {
    seconds = e - s
    printf "%.1f wakeups a second:", total / seconds
    for (thread in perThread) printf " %s %.1f", thread, perThread[thread] / seconds
    printf "\n"
  }' <<<"$switchesAfter"
