#!/bin/sh
# `tarnwick --version` names the game's version on its first line, then every library the game
# links with the version this build was configured against (as CMake and pkg-config found them),
# so a library left out, a version macro read wrongly or a shared library other than the one
# built against shows here. A library given with an empty version must only name one.
# usage: check_version_output.sh TARNWICK VERSION NAME=VERSION...
set -eu
binary=$1
version=$2
shift 2

if ! output=$("$binary" --version); then
  echo "FAIL: tarnwick --version did not exit with 0"
  exit 1
fi
echo "$output"

failed=0
first=$(printf '%s\n' "$output" | head -n 1)
if [ "$first" != "tarnwick $version" ]; then
  echo "FAIL: the first line is \"$first\", not \"tarnwick $version\""
  failed=1
fi

for library in "$@"; do
  name=${library%%=*}
  expected=${library#*=}
  line=$(printf '%s\n' "$output" | grep "^$name " || true)
  if [ -z "$line" ]; then
    echo "FAIL: no line names $name"
    failed=1
    continue
  fi
  # "name linked (compiled with compiled)", "name compiled (headers)" or "name linked"
  reported=$(printf '%s\n' "$line" | cut -d' ' -f2)
  compiled=$(printf '%s\n' "$line" | sed -n 's/.*(compiled with \(.*\))$/\1/p')
  if ! printf '%s\n' "$reported" | grep -Eq '^[0-9]+(\.[0-9]+)+$'; then
    echo "FAIL: $name has no version: \"$line\""
    failed=1
  elif [ -n "$expected" ] && [ "$reported" != "$expected" ]; then
    echo "FAIL: $name reports $reported, this build was configured against $expected"
    failed=1
  elif [ -n "$compiled" ] && [ "$compiled" != "$reported" ]; then
    echo "FAIL: $name runs as $reported but was compiled with $compiled"
    failed=1
  fi
done
exit $failed
