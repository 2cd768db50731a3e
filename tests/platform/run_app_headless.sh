#!/usr/bin/env bash
# Runs the game headless with fresh state and data folders; passes when it exits 0 and the
# last line it prints names a screenshot file that exists and is not empty.
set -euo pipefail
app=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data"
output=$(TYG_STATE_DIR="$work/state" TYG_DATA_DIR="$work/data" "$app" --frames 60)
last=$(printf '%s\n' "$output" | tail -n 1)
case "$last" in
  */tempscreenShot.jpg) ;;
  *) echo "last line is not the screenshot: $last"; exit 1 ;;
esac
test -s "$last" || { echo "no screenshot at $last"; exit 1; }
echo "screenshot: $last"
