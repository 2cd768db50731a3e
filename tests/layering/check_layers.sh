#!/usr/bin/env bash
# Fails when a built engine library uses a symbol that only a library above it defines,
# unless cmake/upward_links.txt allows that pair, and when the core's test executable
# needs a GL, EGL, curl or JPEG library.
#   check_layers.sh <upward_links.txt> <core test executable> <library name>=<archive> ...
set -euo pipefail
rules=$1
core_tests=$2
shift 2

status=0

# One line per symbol a library defines or needs: "<library> <D|U> <symbol> <object>".
symbols=$(for pair in "$@"; do
  name=${pair%%=*}
  archive=${pair#*=}
  nm -A "$archive" 2>/dev/null | awk -v lib="$name" '
    {
      # archive:object: [address] type symbol
      split($1, where, ":"); obj = where[2]
      type = $(NF - 1); sym = $NF
      if (type == "U") print lib, "U", sym, obj
      else if (type ~ /^[TWDBRVu]$/) print lib, "D", sym, obj
    }'
done)

violations=$(awk -v rules="$rules" '
  BEGIN {
    while ((getline line < rules) > 0) {
      if (line ~ /^order /) {
        n = split(substr(line, 7), names, " ")
        for (i = 1; i <= n; i++) level[names[i]] = i
      } else if (line ~ /^allow /) {
        split(line, parts, /[ :]/)
        allowed[parts[2] ">" parts[3]] = 1
      }
    }
  }
  $2 == "D" { if (!($3 in lowest) || level[$1] < lowest[$3]) { lowest[$3] = level[$1]; owner[$3] = $1 } ; next }
  $2 == "U" { need[$1 SUBSEP $3] = $4 }
  END {
    for (key in need) {
      split(key, k, SUBSEP); lib = k[1]; sym = k[2]
      if (!(sym in lowest) || lowest[sym] <= level[lib]) continue
      pair = lib ">" owner[sym]
      if (pair in allowed || pair in reported) continue
      reported[pair] = 1
      print lib " uses " owner[sym] ": " sym " (in " need[key] ")"
    }
  }' <<< "$symbols")

if [ -n "$violations" ]; then
  echo "Upward links no one allowed (cmake/upward_links.txt):"
  echo "$violations" | c++filt
  status=1
fi

needed=$(readelf -d "$core_tests" | awk '/NEEDED/ { gsub(/[\[\]]/, "", $NF); print $NF }')
forbidden=$(echo "$needed" | grep -E '^lib(GL|GLES|GLESv2|EGL|curl|jpeg)[.-]' || true)
if [ -n "$forbidden" ]; then
  echo "The core's tests need libraries the core must not reach:" $forbidden
  status=1
fi

[ $status -eq 0 ] && echo "layering: no upward link beyond the allowed ones; the core's tests need no GL, curl or JPEG"
exit $status
