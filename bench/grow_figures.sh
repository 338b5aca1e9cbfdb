#!/usr/bin/env bash
# Writes COUNT figure files into DIR, each a figure of CELLS cubes (27 by default) grown cube by
# cube from one cell, each new cube beside one already there, inside a box 5 wide, 4 deep and 3
# high; the same figures for the same SEED. Names grown-00001.soma on.
#   usage: bench/grow_figures.sh DIR COUNT [SEED] [CELLS]
set -euo pipefail
dir=$1 count=$2 seed=${3:-20261218} cells=${4:-27}
mkdir -p "$dir"
awk -v count="$count" -v dir="$dir" -v seed="$seed" -v cells="$cells" 'BEGIN {
  srand(seed)
  split("1 0 0 -1 0 0 0 1 0 0 -1 0 0 0 1 0 0 -1", step, " ")
  for (n = 1; n <= count; ++n) {
    delete cell; delete xs; delete ys; delete zs
    xs[1] = 2; ys[1] = 1; zs[1] = 1; cell[2, 1, 1] = 1; size = 1
    while (size < cells) {
      k = int(rand() * size) + 1; d = int(rand() * 6)
      x = xs[k] + step[3 * d + 1]; y = ys[k] + step[3 * d + 2]; z = zs[k] + step[3 * d + 3]
      if (x < 0 || x > 4 || y < 0 || y > 3 || z < 0 || z > 2 || ((x, y, z) in cell)) continue
      cell[x, y, z] = 1; ++size; xs[size] = x; ys[size] = y; zs[size] = z
    }
    file = sprintf("%s/grown-%05d.soma", dir, n)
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
