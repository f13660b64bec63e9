#!/usr/bin/env bash
# tarnwick-lint exits 0 on clean data (the build's own, found by default), 1 with findings
# printed as file:line: message, and 2 when there is no data to check.
set -u
lint=$1 clean=$2 broken=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$lint" >/dev/null 2>&1 || fail "the build's own data is not clean (exit $?)"
"$lint" --data "$clean" >/dev/null 2>&1 || fail "--data $clean is not clean"
output=$("$lint" --data "$broken" 2>/dev/null)
code=$?
[[ $code -eq 1 ]] || fail "broken data exited $code, not 1"
grep -q '^content/Records.xml:[0-9]*: ' <<<"$output" || fail "findings are not file:line: message"
"$lint" --data /nonexistent/tarnwick >/dev/null 2>&1
code=$?
[[ $code -eq 2 ]] || fail "a missing data folder exited $code, not 2"
exit $((failures > 0))
