#!/usr/bin/env bash
# 'pelk solve --count' over 150 figures in one run, whole process: the shipped collection and
# figures grown at random (the same ones every run), against the quarter second a user should
# wait at most. Prints the fastest, median and slowest of the runs, and how many figures had
# fillings.
#   usage: bench/figure_count_bench.sh [PELK] [RUNS]     default build/cli/pelk, 11 runs
set -euo pipefail
cd "$(dirname "$0")/.."
pelk=${1:-build/cli/pelk}
runs=${2:-11}
[ -x "$pelk" ] || { echo "no pelk program at $pelk (build the pelk target first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp figures/*.soma "$work/"
shipped=$(ls "$work" | wc -l)

# A figure grown cube by cube from one cell, each new cube beside a cube already there, inside a
# box 5 wide, 4 deep and 3 high; written as a figure file, the top slice first.
awk -v count=$((150 - shipped)) -v dir="$work" 'BEGIN {
  srand(20261215)
  split("1 0 0 -1 0 0 0 1 0 0 -1 0 0 0 1 0 0 -1", step, " ")
  for (n = 1; n <= count; ++n) {
    delete cell; delete xs; delete ys; delete zs
    xs[1] = 2; ys[1] = 1; zs[1] = 1; cell[2, 1, 1] = 1; size = 1
    while (size < 27) {
      k = int(rand() * size) + 1; d = int(rand() * 6)
      x = xs[k] + step[3 * d + 1]; y = ys[k] + step[3 * d + 2]; z = zs[k] + step[3 * d + 3]
      if (x < 0 || x > 4 || y < 0 || y > 3 || z < 0 || z > 2 || ((x, y, z) in cell)) continue
      cell[x, y, z] = 1; ++size; xs[size] = x; ys[size] = y; zs[size] = z
    }
    file = sprintf("%s/grown-%03d.soma", dir, n)
    printf "# grown %d\n", n > file
    for (z = 2; z >= 0; --z) {
      for (y = 0; y <= 3; ++y) {
        row = ""
        for (x = 0; x <= 4; ++x) row = row (((x, y, z) in cell) ? "x" : ".")
        print row > file
      }
      if (z > 0) print "" > file
    }
    close(file)
  }
}'

figures=("$work"/*.soma)
"$pelk" solve --count "${figures[@]}" >"$work/counts"
filled=$(awk '$2 > 0' "$work/counts" | wc -l)
echo "pelk solve --count over ${#figures[@]} figures ($shipped shipped, $((${#figures[@]} - shipped)) grown; $filled with fillings)"

times=()
for ((run = 0; run < runs; ++run)); do
  start=$(date +%s%N)
  "$pelk" solve --count "${figures[@]}" >/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
echo "whole process: fastest $(ms "${sorted[0]}") ms, median $(ms "${sorted[$((runs / 2))]}") ms, slowest $(ms "${sorted[$((runs - 1))]}") ms (goal: under 250 ms)"
