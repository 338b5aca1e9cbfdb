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

# Figures grown at random (bench/grow_figures.sh), the same ones every run.
bash bench/grow_figures.sh "$work" $((150 - shipped)) 20261215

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
