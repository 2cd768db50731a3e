#!/usr/bin/env bash
# Runs the game headless with fresh state; passes when it exits 0 and the last line it prints
# names a screenshot file that exists and is not empty.
# usage: run_app_headless.sh APP WORK [DATA_DIR [GAME_ARGS...]]
# Without DATA_DIR the game boots on an empty data folder.
set -euo pipefail
app=$1
work=$2
shift 2
rm -rf "$work"
mkdir -p "$work/data"
data="$work/data"
if [ $# -gt 0 ]; then
  data=$1
  shift
fi
output=$(TYG_STATE_DIR="$work/state" "$app" --resources "$data" --frames 60 "$@")
last=$(printf '%s\n' "$output" | tail -n 1)
case "$last" in
  */tempscreenShot.jpg) ;;
  *) echo "last line is not the screenshot: $last"; exit 1 ;;
esac
test -s "$last" || { echo "no screenshot at $last"; exit 1; }
echo "screenshot: $last"
