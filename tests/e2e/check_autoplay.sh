#!/usr/bin/env bash
# The bot plays three whole games from a fresh profile, through the logo, the menu, the intro
# and the tutorial, headless; the process ends by itself with exit code 0, and the saved profile
# counts three games played and quit, with no game in progress. A second run from that profile
# skips the intro and the tutorial and plays one more game.
set -u
tarnwick=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

save() { tr -d '\357\273\277' <"$data/profile/json_savegame"; }

timeout 600 "$tarnwick" --headless --autoplay=7 --games 3 --data-dir "$data/profile" \
  >"$data/chronicle" 2>"$data/stderr"
code=$?
[[ $code -eq 0 ]] || fail "three autoplay games exited $code: $(tail -5 "$data/stderr")"
grep -q '"totGamesPlayed":3,' <(save) || fail "the profile does not count three games: $(save)"
grep -q '"gamesQuit":3,' <(save) || fail "the profile does not count three ended games: $(save)"
grep -q '"patients":\[\]' <(save) || fail "a game is still in progress: $(save)"
grep -q '"showTutorial":false' <(save) || fail "the tutorial was not switched off: $(save)"
grep -q '"skipIntro":true' <(save) || fail "the intro was not marked seen: $(save)"
[[ $(grep -c "over on day" "$data/chronicle") -eq 3 ]] ||
  fail "the chronicle does not tell three endings: $(tail -5 "$data/chronicle")"

timeout 300 "$tarnwick" --headless --autoplay=8 --games 1 --data-dir "$data/profile" \
  --screenshots "$data/shots" >"$data/chronicle2" 2>"$data/stderr2"
code=$?
[[ $code -eq 0 ]] || fail "a fourth game exited $code: $(tail -5 "$data/stderr2")"
grep -q '"totGamesPlayed":4,' <(save) || fail "the fourth game was not counted: $(save)"
ls "$data/shots"/game1-day*.png >/dev/null 2>&1 || fail "no picture of a day was written"

exit $((failures > 0))
