#!/usr/bin/env bash
# The shared page's keys, drags, double click, playing and typed address, in headless Chromium
# driven by share_page_controls.cjs.
#   usage: share_controls_test.sh PELK FIGURES
# Exit 77 (skipped) only when the browser or node is not installed.
set -euo pipefail
pelk=$1
figures=$2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v chromium >/dev/null || ! command -v node >/dev/null; then
  echo "chromium or node not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
# A browser's last helper processes may still be writing into their profile for a moment; the
# folder is tried again then, and a folder left in /tmp does not fail what was checked.
trap 'rm -rf "$work" 2>/dev/null || { sleep 2; rm -rf "$work" 2>/dev/null; } || true' EXIT
"$pelk" share "$figures/arch.soma" --distinct -o "$work/arch.html"
timeout 300 node "$here/share_page_controls.cjs" "$work/arch.html" "$work/profile"
echo "the page's controls do what they say"
