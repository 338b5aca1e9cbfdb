#!/usr/bin/env bash
# 'pelk instructions': wall time, CPU time and peak memory for single sheets (the slowest of a few
# lines of the distinct list) and for the booklet of the whole distinct list (240 sheets), against
# the times a user should wait at most: 2 s a sheet, 90 s the booklet on two cores.
# The distinct list is made at run time with 'pelk solve --distinct' in a temporary folder.
#   usage: bench/instructions_bench.sh [PELK]     default build/cli/pelk
set -euo pipefail
cd "$(dirname "$0")/.."
pelk=${1:-build/cli/pelk}
[ -x "$pelk" ] || { echo "no pelk program at $pelk (build the pelk target first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time is missing (bash scripts/install-deps installs it)" >&2; exit 2; }
command -v pdfinfo >/dev/null || { echo "pdfinfo is missing (bash scripts/install-deps installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$pelk" solve --distinct -o "$work/distinct.txt"

# Runs pelk instructions with the words given; sets seconds, cpu and mib, and prints one line.
measure() {
  local name=$1 pdf=$2
  shift 2
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$pelk" instructions "$@" -o "$pdf" 2>/dev/null ||
    { echo "pelk instructions $* failed" >&2; exit 1; }
  read -r seconds user system kib <"$work/time"
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
  mib=$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')
  printf '%-16s %4d pages %7.1f MiB  %6.2f s wall  %6.2f s CPU  peak RSS %6s MiB\n' "$name" \
    "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')" "$(awk -v b="$(stat -c %s "$pdf")" 'BEGIN { print b / 1048576 }')" \
    "$seconds" "$cpu" "$mib"
}

over=0
slowest=0
for position in 0 5 57 139 239; do
  measure "sheet $position" "$work/sheet.pdf" "$work/distinct.txt" "$position"
  slowest=$(awk -v a="$slowest" -v b="$seconds" 'BEGIN { print (b > a) ? b : a }')
done
measure "booklet" "$work/booklet.pdf" "$work/distinct.txt"
booklet=$seconds

echo
awk -v s="$slowest" 'BEGIN { exit !(s < 2) }' && echo "slowest sheet ${slowest} s: under 2 s" ||
  { echo "slowest sheet ${slowest} s: OVER 2 s"; over=1; }
awk -v s="$booklet" 'BEGIN { exit !(s < 90) }' && echo "booklet of 240 sheets ${booklet} s: under 90 s" ||
  { echo "booklet of 240 sheets ${booklet} s: OVER 90 s"; over=1; }
exit $over
