#!/usr/bin/env bash
# Checking a large list with 'pelk check': wall time and peak resident memory, for a list of
# valid lines and one of invalid lines of the same size (every line of it invalid).
# The lists are made at run time from 'pelk solve' in a temporary folder.
#   usage: bench/check_bench.sh [PELK] [MEGABYTES]     default build/cli/pelk, 100
set -euo pipefail
cd "$(dirname "$0")/.."
pelk=${1:-build/cli/pelk}
megabytes=${2:-100}
[ -x "$pelk" ] || { echo "no pelk program at $pelk (build the pelk target first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time is missing (bash scripts/install-deps installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Doubles a file until it holds at least the wanted size, then cuts it at a line's end.
grow() {
  local file=$1 bytes=$((megabytes * 1024 * 1024))
  while [ "$(stat -c %s "$file")" -lt "$bytes" ]; do
    cat "$file" "$file" >"$file.next" && mv "$file.next" "$file"
  done
  head -c "$bytes" "$file" | sed '$d' >"$file.cut" && mv "$file.cut" "$file"
}

"$pelk" solve -o "$work/valid.txt"
# The first row placed again as the second: "Brik K bruges to gange" at least, on every line.
sed 's/^\([0-9]*\) \([0-9]*\) [0-9]* /\1 \2 \2 /' "$work/valid.txt" >"$work/invalid.txt"
grow "$work/valid.txt"
grow "$work/invalid.txt"

measure() {
  local name=$1 file=$2 expect=$3 status=0
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$pelk" check "$file" >"$work/summary" 2>/dev/null || status=$?
  [ "$status" -eq "$expect" ] || { echo "pelk check $name exited $status, not $expect" >&2; exit 1; }
  # After a non-zero exit, GNU time says so on a line of its own before the figures.
  read -r seconds user system kib < <(tail -n 1 "$work/time")
  printf '%-8s %6d MiB %9d lines  %6.2f s wall  %6.2f s CPU  peak RSS %5.1f MiB\n' "$name" \
    $(($(stat -c %s "$file") / 1024 / 1024)) "$(wc -l <"$file")" "$seconds" \
    "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')"
  eval "${name}_seconds=$seconds"
}

measure valid "$work/valid.txt" 0
measure invalid "$work/invalid.txt" 1
awk -v i="$invalid_seconds" -v v="$valid_seconds" 'BEGIN { printf "invalid / valid time: %.2f\n", i / v }'
