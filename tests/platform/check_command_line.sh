#!/usr/bin/env bash
# Checks the tarnwick executable's command line: a headless run of N frames exits 0 and writes
# its log into the data folder; --version and --help answer; a bad option is a usage error;
# content that does not load stops the game with its reason and exit code 1; --language takes an
# offered language and refuses another.
set -u
tarnwick=$1
broken_content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

"$tarnwick" --headless --frames 30 --seed 5 --data-dir "$data/profile" 2>"$data/stderr" ||
  fail "headless run exited $?: $(cat "$data/stderr")"
grep -q "stopped after 30 frames" "$data/profile/tarnwick.log" 2>/dev/null ||
  fail "the log file in the data folder lacks the stop line"
grep -q "seed 5" "$data/stderr" || fail "the seed is not reported on stderr"

# The first line is the game's; the libraries' follow (check_version_output.sh looks at them).
[[ "$("$tarnwick" --version | head -n 1)" =~ ^tarnwick\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version"
"$tarnwick" --help | grep -q -- "--data-dir" || fail "--help does not list --data-dir"

"$tarnwick" --no-such-option >/dev/null 2>&1
code=$?
[[ $code -eq 2 ]] || fail "a bad option exited $code, not 2"

"$tarnwick" --headless --frames 1 --data-dir /proc/cannot-create >/dev/null 2>"$data/stderr"
code=$?
[[ $code -eq 1 ]] || fail "an unusable data folder exited $code, not 1"
grep -q "data folder" "$data/stderr" || fail "no message for an unusable data folder"

"$tarnwick" --headless --frames 1 --data "$broken_content" --data-dir "$data/broken" >/dev/null 2>"$data/stderr"
code=$?
[[ $code -eq 1 ]] || fail "content that does not load exited $code, not 1"
grep -q "Start-up failed: scenes/Init.xml:3: no text asset at 'content/Missing'" "$data/stderr" ||
  fail "no clear message for content that does not load: $(cat "$data/stderr")"

"$tarnwick" --headless --frames 2 --language English --data-dir "$data/english" 2>"$data/stderr" ||
  fail "--language English exited $?"
grep -q "Current Language:English" "$data/stderr" || fail "--language English was not taken"

"$tarnwick" --headless --frames 2 --language Klingon --data-dir "$data/klingon" >/dev/null 2>"$data/stderr"
code=$?
[[ $code -eq 1 ]] || fail "an unknown --language exited $code, not 1"
grep -q "no language with the id Klingon; offered: Spanish, English" "$data/stderr" ||
  fail "no clear message for an unknown language: $(cat "$data/stderr")"

exit $((failures > 0))
