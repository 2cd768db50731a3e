#!/usr/bin/env bash
# Prints where a build's time went, from ninja's log: the slowest objects, the
# compile time per source folder and per top folder, and the totals (compile,
# precompiled headers, link, wall clock). Figures mean something after a clean build.
#   scripts/build-times.sh [build-dir] [count]   (defaults: build/test, 25)
set -euo pipefail
dir=${1:-build/test}
count=${2:-25}
log="$dir/.ninja_log"
if [ ! -f "$log" ]; then
  echo "no ninja log at $log (build first)" >&2
  exit 2
fi

awk -F'\t' -v count="$count" -v dir="$dir" '
  # "tests/files/CMakeFiles/t.dir/bundle/X.cpp.o" -> "tests/files/bundle";
  # "src/world/CMakeFiles/t.dir/__/gameplay/X.cpp.o" -> "src/gameplay" (CMake writes ".." as "__").
  function folder_of(out,    f, n, parts, i, kept, k) {
    f = out
    sub(/\/[^\/]*$/, "", f)
    if (match(f, /\/CMakeFiles\/[^\/]*\.dir/)) f = substr(f, 1, RSTART - 1) substr(f, RSTART + RLENGTH)
    sub(/\/Unity$/, "", f)
    n = split(f, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "__" && k > 0) k--
      else kept[++k] = parts[i]
    }
    f = kept[1]
    for (i = 2; i <= k; i++) f = f "/" kept[i]
    return f
  }
  function seconds(ms) { return ms / 1000 }
  # A batch object "<t>.dir/Unity/unity_0_cxx.cxx.o" is named by the files it includes.
  function batch_files(out,    src, line, names, n) {
    src = dir "/" out
    sub(/\.o$/, "", src)
    names = ""; n = 0
    while ((getline line < src) > 0) {
      if (line !~ /^#include "/) continue
      sub(/^#include "/, "", line); sub(/"$/, "", line); sub(/.*\//, "", line)
      names = names (n++ ? " " : "") line
    }
    close(src)
    return n ? "  (" names ")" : ""
  }
  /^#/ { next }
  # Ninja appends on every rebuild: the last line for an output is the one that counts.
  NF >= 4 { start[$4] = $1; end[$4] = $2 }
  END {
    first = -1; last = 0
    for (out in start) {
      ms = end[out] - start[out]
      if (first < 0 || start[out] < first) first = start[out]
      if (end[out] > last) last = end[out]
      if (out ~ /\.gch$/) { pch += ms; npch++ }
      else if (out ~ /\.o$/) {
        compile += ms; nobj++
        f = folder_of(out)
        byfolder[f] += ms; nfolder[f]++
        top = f; sub(/\/.*/, "", top)
        bytop[top] += ms; ntop[top]++
        objects[out] = ms
      }
      else if (out !~ /^(build\.ninja|CMakeFiles\/)/ && out !~ /\.(cmake|txt)$/) { link += ms; nlink++ }
    }

    printf "slowest objects (seconds):\n"
    cmd = "sort -rn | head -n " count
    for (out in objects) printf "%8.1f  %s%s\n", seconds(objects[out]), out, (out ~ /\/Unity\// ? batch_files(out) : "") | cmd
    close(cmd)

    printf "\ncompile time per folder (seconds, objects):\n"
    cmd = "sort -rn"
    for (f in byfolder) printf "%8.1f  %4d  %s\n", seconds(byfolder[f]), nfolder[f], f | cmd
    close(cmd)

    printf "\ncompile time per top folder (seconds, objects):\n"
    for (t in bytop) printf "%8.1f  %4d  %s\n", seconds(bytop[t]), ntop[t], t | cmd
    close(cmd)

    printf "\ntotals:\n"
    printf "  compile              %8.1f s  (%d objects)\n", seconds(compile), nobj
    printf "  precompiled headers  %8.1f s  (%d)\n", seconds(pch), npch
    printf "  link and archive     %8.1f s  (%d)\n", seconds(link), nlink
    printf "  wall clock           %8.1f s\n", seconds(last - first)
  }' "$log"
