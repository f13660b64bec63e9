#!/usr/bin/env bash
# The real windowed path under a virtual X display: a window opens, the gallery draws through
# the window's renderer and the last frame is written as a screenshot. Xvfb has no GPU: OpenGL
# there is Mesa drawing on the CPU (or missing), so the window must settle on SDL's software
# renderer.
set -u
tarnwick=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (scripts/setup installs xvfb)"
  exit 1
fi
xvfb-run -a -s "-screen 0 1280x720x24" "$tarnwick" --frames 30 --scene Gallery \
  --screenshot "$work/window.png" --data-dir "$work/profile" 2>"$work/stderr"
code=$?
if [[ $code -ne 0 ]]; then
  echo "FAIL: windowed run exited $code: $(cat "$work/stderr")"
  exit 1
fi
grep -q "Window 1280x720 opened on x11" "$work/stderr" || { echo "FAIL: no X11 window: $(cat "$work/stderr")"; exit 1; }
[[ -s "$work/window.png" ]] || { echo "FAIL: no screenshot"; exit 1; }
grep -q "opened on x11 with the software renderer" "$work/stderr" ||
  { echo "FAIL: not drawn by the software renderer: $(grep Window "$work/stderr")"; exit 1; }
