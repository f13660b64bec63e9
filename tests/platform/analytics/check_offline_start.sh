#!/bin/sh
# A start with no upload due (no endpoint, so nothing to send) loads no part of libcurl, and the
# executable does not name it among the libraries it needs: it is loaded only for an upload.
# usage: check_offline_start.sh TARNWICK
set -eu
binary=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

if readelf -d "$binary" | grep NEEDED | grep -q libcurl; then
  echo "FAIL: $binary links libcurl"
  exit 1
fi
LD_DEBUG=libs "$binary" --headless --frames 120 --data-dir "$folder" >"$folder/out" 2>&1 || {
  echo "FAIL: the headless run did not end with 0"
  tail -20 "$folder/out"
  exit 1
}
if grep -q "libcurl" "$folder/out"; then
  echo "FAIL: the offline start loaded libcurl:"
  grep "libcurl" "$folder/out" | head -5
  exit 1
fi
if ! grep -q "calling init" "$folder/out"; then
  echo "FAIL: the dynamic loader's trace is missing, so nothing was checked"
  exit 1
fi
echo "no libcurl loaded by an offline start"
