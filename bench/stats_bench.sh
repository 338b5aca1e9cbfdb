#!/usr/bin/env bash
# 'pelk stats' over 5,000 grown figures (bench/grow_figures.sh, the same ones every run), whole
# process, against the 5 s it should take at most. Prints the fastest, median and slowest run, the
# cores used and how many figures could be filled.
#   usage: bench/stats_bench.sh [PELK] [RUNS] [FIGURES]     default build/cli/pelk, 5 runs, 5000
set -euo pipefail
cd "$(dirname "$0")/.."
pelk=${1:-build/cli/pelk}
runs=${2:-5}
count=${3:-5000}
[ -x "$pelk" ] || { echo "no pelk program at $pelk (build the pelk target first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash bench/grow_figures.sh "$work/figures" "$count"
"$pelk" stats "$work/figures" >"$work/report"
echo "pelk stats over $count grown figures on $(nproc) cores: $(grep '^can be filled' "$work/report")"

times=()
for ((run = 0; run < runs; ++run)); do
  start=$(date +%s%N)
  "$pelk" stats "$work/figures" >/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
s() { awk -v us="$1" 'BEGIN { printf "%.2f", us / 1000000 }'; }
echo "whole process: fastest $(s "${sorted[0]}") s, median $(s "${sorted[$((runs / 2))]}") s, slowest $(s "${sorted[$((runs - 1))]}") s (goal: under 5 s)"
