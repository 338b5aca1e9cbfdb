#!/usr/bin/env bash
# 'pelk share' refuses what it cannot show as the other commands do: a line that cannot be shown
# or a position past the end is status 1, a usage fault status 2, a missing file status 2, and
# none of them leaves a file behind. What it accepts it writes.
#   usage: share_refusal_test.sh PELK FIGURES
set -euo pipefail
pelk=$1
figures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$pelk" solve -o "$work/facit.txt"
head -n 3 "$work/facit.txt" >"$work/bad.txt"
echo "this is no solution" >>"$work/bad.txt"
# Figures in the other formats: one figure alone, two in one file, none of the seven pieces.
"$pelk" convert "$figures/arch.soma" -o "$work/arch.txt" 2>/dev/null
"$pelk" convert "$figures/arch.soma" -o "$work/arch.xmpuzzle" 2>/dev/null
"$pelk" convert "$figures/arch.soma" "$figures/plate.soma" -o "$work/two.txt" 2>/dev/null
printf '/SOMA001\n; three cubes\n/111/\n' >"$work/small.txt"
# A list longer than a page holds: the complete list's lines, over and over.
for _ in $(seq 14); do cat "$work/facit.txt"; done >"$work/long.txt"

failures=0
# Each case: status|words|what stderr says (a regular expression); OUT is the file asked for.
cases=(
  "1|$work/bad.txt 3 -o OUT.html|bad.txt:4: "
  "1|$work/bad.txt --all -o OUT.html|bad.txt:4: "
  "1|$work/facit.txt 99999 -o OUT.html|List index out of bounds \\(99999\\)"
  "1|$work/long.txt --all -o OUT.html|20160 solutions are too many for one page \\(at most 20000\\)"
  "1|$figures/arch.soma 100000 -o OUT.glb|past its 376 solutions"
  "2|$work/facit.txt 0 -o OUT.png|FILE.html or FILE.glb"
  "2|$work/facit.txt --all --distinct -o OUT.html|--distinct or --all"
  "2|$work/facit.txt --distinct -o OUT.glb|one solution"
  "2|$work/facit.txt --distinct 3 -o OUT.html|POSITION"
  "2|$work/facit.txt 0|-o"
  "2|$work/nothing.txt 0 -o OUT.html|cannot open"
  "2|$work/two.txt -o OUT.html|holds 2 figures; share shows the solutions of one"
  "2|$work/small.txt -o OUT.html|no figure of the seven pieces in it"
  "1|$work/arch.xmpuzzle 100000 -o OUT.glb|past its 376 solutions"
  "0|$work/arch.txt 3 -o OUT.glb|^$"
  "0|$work/arch.xmpuzzle --distinct -o OUT.html|^$"
  "0|$work/facit.txt 0 -o OUT.html|^$"
  "0|$work/facit.txt --all -o OUT.html|^$"
  "0|$work/facit.txt 7 -o OUT.glb|^$"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r expect words message <<<"$entry"
  out=$work/out-$RANDOM
  words=${words//OUT/$out}
  status=0
  # shellcheck disable=SC2086
  "$pelk" share $words >"$work/stdout" 2>"$work/stderr" || status=$?
  ext=${words##*.}
  if [ "$status" -ne "$expect" ]; then
    echo "FAIL: share $words: status $status, not $expect: $(head -c 300 "$work/stderr")" >&2
    failures=$((failures + 1))
  elif ! grep -qE -- "$message" "$work/stderr" && ! { [ "$message" = '^$' ] && [ ! -s "$work/stderr" ]; }; then
    echo "FAIL: share $words: stderr does not say '$message': $(head -c 300 "$work/stderr")" >&2
    failures=$((failures + 1))
  elif [ "$expect" -ne 0 ] && compgen -G "$out*" >/dev/null; then
    echo "FAIL: share $words: left $(ls "$out"*) behind" >&2
    failures=$((failures + 1))
  elif [ "$expect" -eq 0 ] && [ ! -s "$out.$ext" ]; then
    echo "FAIL: share $words: wrote nothing" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all refusals as expected"
