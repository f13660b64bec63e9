#!/bin/sh
# A build configured without TARNWICK_CHEATS compiles none of the cheat menu's code, defines no
# TARNWICK_CHEATS and copies none of its templates; the build running this check, when it has
# the menu, has all of them (so a renamed file cannot make the check pass by itself).
# usage: check_cheats_option.sh CMAKE SOURCE_DIR BUILD_DIR CHEATS_IN_THIS_BUILD(0|1)
set -eu
cmake=$1
source_dir=$2
build_dir=$3
cheats_here=$4

off=$(mktemp -d)
trap 'rm -rf "$off"' EXIT
if ! "$cmake" -S "$source_dir" -B "$off" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARNWICK_CHEATS=OFF -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCHMARKS=OFF \
    >"$off/configure.log" 2>&1; then
  cat "$off/configure.log"
  echo "FAIL: the build without the cheat menu does not configure"
  exit 1
fi

failed=0
for needle in screens/CheatMenu.cpp screens/CheatManager.cpp screens/CheatsComponents.cpp \
    screens/ShowCheatsButton.cpp -DTARNWICK_CHEATS templates/GUI/CheatsMenu.xml \
    templates/GUI/CheatManager.xml; do
  if grep -qF -- "$needle" "$off/build.ninja"; then
    echo "FAIL: the build without the cheat menu still has $needle"
    failed=1
  fi
  if [ "$cheats_here" = 1 ] && ! grep -qF -- "$needle" "$build_dir/build.ninja"; then
    echo "FAIL: this build has the cheat menu but not $needle"
    failed=1
  fi
done
exit $failed
