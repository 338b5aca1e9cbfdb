#!/usr/bin/env bash
# Whole-process times of pelk commands that draw nothing, in one run beside their anchors: 'pelk
# --version' against a C++ program that prints one line through iostream, linked dynamically as
# pelk is (the goal: within 1.3 times it), and against an empty one; 'pelk --version' and 'pelk
# solve --distinct' against pelk-draw, which links every command and its libraries.
#   usage: bench/startup_bench.sh [BUILD_DIR] [RUNS]     default build, 300
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-300}
pelk=$build/cli/pelk
draw=$build/cli/pelk-draw
[ -x "$pelk" ] && [ -x "$draw" ] || { echo "no pelk and pelk-draw in $build/cli (build the pelk target first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The anchors: a C++ program that does nothing, which the linker leaves with the C library alone,
# and one that prints a line through iostream, which loads the C++ library as pelk must; both
# linked as the compiler links by default, dynamically.
printf 'int main() { return 0; }\n' >"$work/empty.cpp"
c++ -O2 -o "$work/empty" "$work/empty.cpp"
printf '#include <iostream>\nint main() { std::cout << "pelk\\n"; }\n' >"$work/hello.cpp"
c++ -O2 -o "$work/hello" "$work/hello.cpp"

names=("empty C++ program" "pelk --version" "pelk-draw --version" "pelk solve --distinct" "pelk-draw solve --distinct"
       "C++ hello through iostream")
commands=("$work/empty" "$pelk --version" "$draw --version" "$pelk solve --distinct" "$draw solve --distinct" "$work/hello")

# The programs run in turn, one round after another (interleaved_times), never one program's
# runs in a block: a load that comes and goes on the machine then weighs on each of them alike.
c++ -O2 -std=c++20 -o "$work/interleaved_times" bench/interleaved_times.cpp
arguments=()
for command in "${commands[@]}"; do
  # shellcheck disable=SC2206  # each command is a program and its words
  arguments+=(-- $command)
done
mapfile -t medians < <("$work/interleaved_times" "$runs" 20 "${arguments[@]}")
[ "${#medians[@]}" -eq "${#names[@]}" ] || { echo "the timed runs did not all finish" >&2; exit 1; }
for i in "${!names[@]}"; do
  printf '%-28s median %8.3f ms\n' "${names[i]}" "${medians[i]}"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "pelk --version / C++ hello through iostream:    $(ratio "${medians[1]}" "${medians[5]}")   (goal: at most 1.3)"
echo "pelk --version / empty C++ program:             $(ratio "${medians[1]}" "${medians[0]}")"
echo "pelk-draw --version / empty C++ program:        $(ratio "${medians[2]}" "${medians[0]}")"
echo "pelk solve --distinct / pelk-draw's:            $(ratio "${medians[3]}" "${medians[4]}")"
