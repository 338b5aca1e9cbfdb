#!/usr/bin/env bash
# The glTF models 'pelk share' writes, checked by the Khronos validator and by check_glb.cjs: a
# cube line and a figure's filling built upside down or on a side where its build turns it.
#   usage: share_model_test.sh PELK FIGURES TOOLS
# Exit 77 (skipped) only when node or the validator (scripts/install-deps installs it) is absent.
set -euo pipefail
pelk=$1
figures=$2
tools=$3
if ! command -v node >/dev/null || [ ! -d "$tools/node_modules/gltf-validator" ]; then
  echo "node or gltf-validator not installed (scripts/install-deps installs them): skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
edge=0.02  # a cube's edge in the model, in metres

"$pelk" solve -o "$work/facit.txt"
status=0
for source in "$work/facit.txt 0" "$work/facit.txt 479" "$figures/arch.soma 3" "$figures/bench.soma 0"; do
  # shellcheck disable=SC2086
  "$pelk" share $source -o "$work/model.glb"
  node "$tools/check_glb.cjs" "$work/model.glb" "$edge" || { echo "FAIL: $source" >&2; status=1; }
done
exit $status
