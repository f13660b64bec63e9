#!/bin/sh
# Installs this build's "game" component into a fresh prefix and plays the installed copy
# headless for a few seconds: it must read the data from <prefix>/share/tarnwick/data (not from the
# build tree), draw its text with the linked fonts and write a PNG of its last frame, which is
# kept in <build>/screenshots/installed.png for people to look at. The menu entry must pass
# desktop-file-validate and every file a player's installation holds must be there.
# usage: check_install.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
if ! "$cmake" --install "$build_dir" --prefix "$prefix" --component game >"$work/install.log" 2>&1
then
  cat "$work/install.log"
  echo "FAIL: cmake --install did not succeed"
  exit 1
fi

failed=0
for file in bin/tarnwick share/applications/tarnwick.desktop \
    share/icons/hicolor/scalable/apps/tarnwick.svg share/icons/hicolor/48x48/apps/tarnwick.png \
    share/icons/hicolor/256x256/apps/tarnwick.png share/man/man6/tarnwick.6.gz \
    share/tarnwick/data/scenes/Init.xml share/tarnwick/data/fonts/NotoSans-Regular.ttf \
    share/tarnwick/data/fonts/NotoSansArabicUI-Bold.ttf; do
  # -s follows the font links, so a link to a missing system font fails here.
  if [ ! -s "$prefix/$file" ]; then
    echo "FAIL: the installation has no $file (or it is empty)"
    failed=1
  fi
done
if ! desktop-file-validate "$prefix/share/applications/tarnwick.desktop"; then
  echo "FAIL: the menu entry is not a valid desktop file"
  failed=1
fi
if ! gzip -t "$prefix/share/man/man6/tarnwick.6.gz"; then
  echo "FAIL: the man page is not a gzip file"
  failed=1
fi

# Started from an empty folder, so nothing can be found relative to the working directory.
mkdir "$work/cwd"
if ! (cd "$work/cwd" && "$prefix/bin/tarnwick" --headless --frames 240 --seed 1 \
    --data-dir "$work/home" --screenshot "$work/installed.png" >"$work/run.log" 2>&1); then
  cat "$work/run.log"
  echo "FAIL: the installed game did not run"
  exit 1
fi
if ! grep -qF "Game data in $prefix/share/tarnwick/data" "$work/run.log"; then
  cat "$work/run.log"
  echo "FAIL: the installed game did not read its data from $prefix/share/tarnwick/data"
  failed=1
fi
if grep -q "\[error\]" "$work/run.log"; then
  grep "\[error\]" "$work/run.log"
  echo "FAIL: the installed game logged errors"
  failed=1
fi
if [ "$(head -c 8 "$work/installed.png" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
  echo "FAIL: the installed game wrote no PNG screenshot"
  failed=1
fi
mkdir -p "$build_dir/screenshots"
cp "$work/installed.png" "$build_dir/screenshots/installed.png"
exit $failed
