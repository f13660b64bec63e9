#!/usr/bin/env bash
# Soak run: the bot plays GAMES whole games through the UI, headless in virtual time, split over
# JOBS processes with seeds SEED, SEED+1, ... and a fresh profile each. It fails when a process
# does not end by itself with exit code 0, when a sanitizer or the game's own error log says
# anything, or when a profile does not count the games its process played. It prints the games
# played, the reports found and the time taken.
#
# usage: soak_autoplay.sh TARNWICK GAMES JOBS SEED [WORK_FOLDER]
# With a WORK_FOLDER the chronicles, logs and profiles are kept there; otherwise in a temporary
# folder removed at the end.
set -u
tarnwick=$1
games=$2
jobs=$3
seed=$4
if [[ $# -ge 5 ]]; then
  work=$5
  rm -rf "$work"
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# Any report ends the process at once and with a failing exit code; leaks are reported at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=66}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-exitcode=67}"

start=$(date +%s)
pids=()
for ((job = 0; job < jobs; job++)); do
  share=$((games / jobs + (job < games % jobs ? 1 : 0)))
  [[ $share -gt 0 ]] || continue
  folder="$work/job$job"
  mkdir -p "$folder"
  echo "$share" >"$folder/games"
  "$tarnwick" --headless --autoplay=$((seed + job)) --games "$share" --seed $((seed + job)) \
    --data-dir "$folder/profile" >"$folder/chronicle" 2>"$folder/stderr" &
  pids+=("$!:$folder")
done

failures=0
played=0
reports=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  folder=${entry#*:}
  wait "$pid"
  code=$?
  share=$(cat "$folder/games")
  ended=$(grep -c " over on day " "$folder/chronicle")
  played=$((played + ended))
  found=$(grep -c -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: |\[error\]" \
    "$folder/stderr")
  reports=$((reports + found))
  if [[ $code -ne 0 || $found -ne 0 || $ended -ne $share ]]; then
    failures=$((failures + 1))
    echo "FAIL: $folder: exit code $code, $ended of $share games, $found reports"
    grep -m 20 -E "ERROR|runtime error|SUMMARY|\[error\]|^    #" "$folder/stderr"
    tail -3 "$folder/chronicle"
    continue
  fi
  save=$(tr -d '\357\273\277' <"$folder/profile/json_savegame")
  if ! grep -q "\"totGamesPlayed\":$share," <<<"$save" || ! grep -q '"patients":\[\]' <<<"$save"; then
    failures=$((failures + 1))
    echo "FAIL: $folder: the profile does not count $share finished games: $save"
  fi
done

echo "soak: $played games played in $(($(date +%s) - start)) s over ${#pids[@]} processes," \
  "$reports sanitizer or error reports, $failures failing processes"
exit $((failures > 0))
