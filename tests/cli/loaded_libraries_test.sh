#!/usr/bin/env bash
# The commands that draw nothing load no drawing library: no Qt, EGL, OpenGL, libpng or giflib,
# as the dynamic loader itself reports (LD_DEBUG=files). A drawing command run through pelk
# loads them and still draws, which also shows that the report would name them. lib3mf (with
# libzip and libcrypto behind it) is loaded only to write a 3MF file.
#   usage: loaded_libraries_test.sh PELK FACIT FIGURES
set -euo pipefail
pelk=$1
facit=$2
figures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

drawing='file=lib(Qt6[^ ]*|EGL[^ ]*|GL[^ ]*|OpenGL[^ ]*|png[^ ]*|gif[^ ]*)\.so'

# Runs pelk with the words, expecting the status; the drawing libraries it loaded into libraries.
libraries=
run() {
  local expect=$1 status=0
  shift
  LD_DEBUG=files "$pelk" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$expect" ] || fail "pelk $* exited $status, not $expect: $(grep -v '^ *[0-9]*:' "$work/err" | head -c 300)"
  libraries=$(grep -oE "$drawing" "$work/err" | sort -u | tr '\n' ' ' || true)
}

"$pelk" solve "$figures/cube.soma" -o "$work/cube-fillings.txt"
cases=(
  "0|--version"
  "0|--help"
  "0|help"
  "0|help render"
  "0|render --help"
  "0|instructions --help"
  "2|render --no-such-option"
  "2|nonsense"
  "0|solve -o $work/solved.txt"
  "0|solve --distinct"
  "0|solve --count $figures/cube.soma"
  "0|describe --in $figures $figures/cube.soma"
  "0|check $facit"
  "0|check $work/cube-fillings.txt"
  "0|classes $facit"
  "0|show $facit 7"
  "0|show $work/cube-fillings.txt 0"
  "0|pieces -o $work/pieces.stl"
  "0|convert $figures/cube.soma -o $work/cube.xmpuzzle"
  "0|convert $work/cube.xmpuzzle -o $work/cube.txt"
  "0|solve --count $work/cube.txt"
  "0|somap"
  "0|somap --json --moves 2"
  "0|somap $figures/bench.soma -o $work/bench-map.dot"
  "0|share $facit 3 -o $work/line3.html"
  "0|share $figures/arch.soma --distinct -o $work/arch.html"
  "0|share $facit 3 -o $work/line3.glb"
)
for entry in "${cases[@]}"; do
  expect=${entry%%|*}
  read -r -a words <<<"${entry#*|}"
  run "$expect" "${words[@]}"
  [ -z "$libraries" ] || fail "pelk ${words[*]} loaded $libraries"
done

# The drawing command, run through pelk, loads what it draws with and writes its picture.
run 0 render "$facit" 0 -o "$work/line0.png" --size 64x48
[[ "$libraries" == *libEGL* && "$libraries" == *libpng* ]] ||
  fail "pelk render did not report loading EGL and libpng: '$libraries'"
[ "$(head -c 8 "$work/line0.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "pelk render wrote no PNG picture"

run 0 solve --distinct
grep -q 'file=lib3MF' "$work/err" && fail "pelk solve --distinct loaded lib3MF"
run 0 pieces -o "$work/pieces.3mf"
grep -q 'file=lib3MF' "$work/err" || fail "pelk pieces did not report loading lib3MF for a 3MF file"
[ "$(head -c 2 "$work/pieces.3mf")" = PK ] || fail "pelk pieces wrote no 3MF package"

# The map's text forms take Graphviz's graph library only; its drawing is pelk-draw's, which lays
# it out with gvc.
run 0 somap -o "$work/map.json"
grep -q 'file=libgvc' "$work/err" && fail "pelk somap -o map.json loaded Graphviz's layout library"
run 0 somap -o "$work/map.svg"
grep -q 'file=libgvc' "$work/err" || fail "pelk somap -o map.svg did not report loading Graphviz's layout library"
grep -q '<svg' "$work/map.svg" || fail "pelk somap wrote no SVG picture"

[ "$failures" -eq 0 ] || exit 1
echo "the commands that draw nothing load no drawing library"
