#!/usr/bin/env bash
# Checking a large list with 'pelk check': wall time and peak resident memory, for a list of
# valid lines and, beside it, one list per kind of fault, every line of it faulty in that way.
# A fault is reported and the next line read; the goal is that no kind costs much more than a
# valid line does, so each list's time is also given as a ratio to the valid list's.
# The lists are made at run time from 'pelk solve' in a temporary folder. Each list of faults is
# the valid list changed line by line, so it has the same lines and about the same bytes; the
# empty lines are as many as the valid lines, and the lines over 1 MiB fill as many bytes.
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
grow "$work/valid.txt"

# One kind of fault per list: its name, the sed script that puts it into every valid line, and
# a piece of the message its first line must get, so that a list measures the kind it names.
# Where the kind depends on the other rows (a piece twice, a cell outside, an overlap), every
# line keeps its label and gets the same rows.
kinds=(
  'bad_integer   | s/^\([0-9]*\) \([0-9]*\) /\1 \2q /        | is not a valid integer value'
  'missing_field | s/ $//                                   | every field ends with one space'
  'no_such_row   | s/ [0-9]* $/ 85 /                        | Ugyldig række 85'
  'piece_twice   | s/^\([0-9]*\) .*/\1 0 2 38 81 56 82 68 / | bruges to gange'
  'cell_outside  | s/^\([0-9]*\) .*/\1 1 2 38 34 56 82 68 / | går uden for terningen'
  'overlap       | s/^\([0-9]*\) .*/\1 0 6 38 34 56 82 68 / | Brikkerne overlapper'
  'nul           | s/ /\x00 /                               | NUL-tegn i linjen'
  'empty_line    | s/.*//                                   | the line is empty'
)
# Trims the blanks that align the table.
field() { local value; value=$(cut -d '|' -f "$2" <<<"$1"); value=${value#"${value%%[! ]*}"}; echo "${value%"${value##*[! ]}"}"; }
for kind in "${kinds[@]}"; do
  sed "$(field "$kind" 2)" "$work/valid.txt" >"$work/$(field "$kind" 1).txt"
done
# Lines of 1 MiB and one byte, as many bytes as the valid lines.
{ head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' 7; echo; } >"$work/long_line.txt"
grow "$work/long_line.txt"
kinds+=("long_line | | Linjen er for lang")

# The first line's messages, with the one the list is named for among them.
check_kind() {
  local name=$1 expect=$2 said
  head -n 1 "$work/$name.txt" >"$work/first"
  said=$("$pelk" check "$work/first" 2>&1 >/dev/null || true)
  if [[ "$said" != *"$expect"* ]]; then
    echo "the first line of the $name list does not get '$expect': ${said:0:300}" >&2
    exit 1
  fi
}

measure() {
  local name=$1 file=$2 expect=$3 status=0
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$pelk" check "$file" >"$work/summary" 2>/dev/null || status=$?
  [ "$status" -eq "$expect" ] || { echo "pelk check $name exited $status, not $expect" >&2; exit 1; }
  # After a non-zero exit, GNU time says so on a line of its own before the figures.
  read -r seconds user system kib < <(tail -n 1 "$work/time")
  local ratio=""
  [ "$name" = valid ] || ratio=$(awk -v s="$seconds" -v v="$valid_seconds" 'BEGIN { printf "%5.2fx valid", s / v }')
  printf '%-14s %6d MiB %9d lines  %6.2f s wall  %6.2f s CPU  peak RSS %5.1f MiB  %s\n' "$name" \
    $(($(stat -c %s "$file") / 1024 / 1024)) "$(wc -l <"$file")" "$seconds" \
    "$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$ratio"
  eval "${name}_seconds=$seconds"
}

measure valid "$work/valid.txt" 0
for kind in "${kinds[@]}"; do
  name=$(field "$kind" 1)
  check_kind "$name" "$(field "$kind" 3)"
  measure "$name" "$work/$name.txt" 1
done
