#!/usr/bin/env bash
# The shared page in a real browser (Chromium, headless, with no network): opened at several
# addresses, its picture shows what the address asks (the pieces of the steps so far, in their
# colours; the bare figure at step 0; other angles another picture), its label reads so, its
# script logs nothing to the console, and it asks the network for nothing.
#   usage: share_page_test.sh PELK FIGURES
# Exit 77 (skipped) only when the browser or python3 is not installed.
set -euo pipefail
pelk=$1
figures=$2
here=$(cd "$(dirname "$0")" && pwd)
browser=$(command -v chromium || true)
if [ -z "$browser" ] || ! command -v python3 >/dev/null; then
  echo "chromium or python3 not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
# A browser's last helper processes may still be writing into their profile for a moment; the
# folder is tried again then, and a folder left in /tmp does not fail what was checked.
trap 'rm -rf "$work" 2>/dev/null || { sleep 2; rm -rf "$work" 2>/dev/null; } || true' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The browser alone in a network namespace of its own, where one can be made: no way out at all.
isolate=()
if unshare -n true 2>/dev/null; then isolate=(unshare -n); fi
# Root needs --no-sandbox; SwiftShader gives WebGL without a GPU. The browser's own background
# requests are turned off, so that the net log holds only what the page asks for.
flags=(--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader
       --disable-background-networking --disable-component-update --no-first-run --disable-sync
       --window-size=900,640 --virtual-time-budget=8000 --enable-logging=stderr --v=0)

# Opens FILE#HASH: the screenshot into NAME.png, the DOM into NAME.dom, the console and the
# net log beside them.
open_page() {
  local file=$1 hash=$2 name=$3
  timeout 120 "${isolate[@]}" "$browser" "${flags[@]}" --user-data-dir="$work/profile-$name" \
    --screenshot="$work/$name.png" "file://$file#$hash" >"$work/$name.shot" 2>"$work/$name.log" || true
  timeout 120 "${isolate[@]}" "$browser" "${flags[@]}" --user-data-dir="$work/profile-$name-dom" \
    --log-net-log="$work/$name.net" --dump-dom "file://$file#$hash" >"$work/$name.dom" 2>>"$work/$name.log" || true
  [ -s "$work/$name.png" ] || fail "$name: no screenshot: $(tail -c 400 "$work/$name.log")"
}

# open_page, once more where a loaded machine kept the browser from finishing the page in time.
open_shown_page() {
  open_page "$@"
  grep -q 'data-shown="1"' "$work/$3.dom" && return
  echo "$3: the page was not shown yet; opening it again"
  open_page "$@"
}

# The URLs the page asked for: every request in the net log but the browser's own services.
page_requests() {
  grep -o '"url":"[^"]*"' "$1" 2>/dev/null | grep -vE '"url":"https?://[^/"]*(google\.com|googleapis\.com|gvt1\.com)[/"]' | sort -u || true
}

check_page() {
  local name=$1 label=$2
  grep -q "<span id=\"label\">$label</span>" "$work/$name.dom" ||
    fail "$name: label is not '$label': $(grep -o '<span id="label">[^<]*' "$work/$name.dom" || echo none)"
  grep -q 'data-shown="1"' "$work/$name.dom" || fail "$name: the picture was never drawn"
  # The browser's own pages log too; the page's lines name its file as their source.
  if grep 'CONSOLE' "$work/$name.log" | grep -q 'source: file://'; then
    fail "$name: console: $(grep CONSOLE "$work/$name.log" | grep 'source: file://' | head -3)"
  fi
  local asked
  asked=$(page_requests "$work/$name.net")
  [ -z "$asked" ] || fail "$name: the page asked the network for $asked"
}

# The pieces' colours seen in the picture left of the legend: python3 prints the piece numbers.
colours_seen() { python3 "$here/share_page_colours.py" "$1"; }

expect_colours() {
  local name=$1 want=$2 got
  got=$(colours_seen "$work/$name.png")
  [ "$got" = "$want" ] || fail "$name: colours seen '$got', want '$want'"
}

# The self-check: a page that fetches and logs is caught, so the checks above can fail.
cat >"$work/bad.html" <<'HTML'
<html><body><span id="label">x</span><script>console.error("boom"); fetch("http://192.0.2.1/x").catch(() => {});</script></body></html>
HTML
open_page "$work/bad.html" "" bad
before=$failures
check_page bad x 2>/dev/null || true
[ $((failures - before)) -ge 3 ] || { echo "FAIL: the checks did not catch a page that logs, fetches and never draws" >&2; exit 1; }
failures=$before

"$pelk" solve -o "$work/facit.txt"
"$pelk" share "$work/facit.txt" 5 -o "$work/one.html"
"$pelk" share "$work/facit.txt" --distinct -o "$work/distinct.html"
"$pelk" share "$figures/arch.soma" --distinct -o "$work/arch.html"

# The build order of a line as show tells it, for the colours each step adds.
order_of() { "$pelk" show --json "$1" "$2" | python3 -c 'import json,sys; print(" ".join(str(p) for p in json.load(sys.stdin)["build_order"]["pieces"]))'; }
sorted_first() { echo "$1" | tr ' ' '\n' | head -n "$2" | sort -n | tr '\n' ' ' | sed 's/ $//'; }

order=$(order_of "$work/facit.txt" 5)
open_shown_page "$work/one.html" "s=1&step=7&x=25&y=25&z=0" all
check_page all "terning · løsning 1 af 1 · trin 7 af 7"
expect_colours all "0 1 2 3 4 5 6"

open_shown_page "$work/one.html" "s=1&step=1&x=25&y=25&z=0" first
check_page first "terning · løsning 1 af 1 · trin 1 af 7"
expect_colours first "$(sorted_first "$order" 1)"

open_shown_page "$work/one.html" "step=4" four
check_page four "terning · løsning 1 af 1 · trin 4 af 7"
expect_colours four "$(sorted_first "$order" 4)"
# The legend numbers each piece by its own number, as the sheets and the viewer do, whatever its
# place in the build order.
numbers=$(grep -o '<span class="number"[^>]*>[0-9]*</span>' "$work/four.dom" | sed 's/<[^>]*>//g' | tr '\n' ' ' | sed 's/ $//')
[ "$numbers" = "0 1 2 3 4 5 6" ] || fail "four: legend numbers '$numbers', want '0 1 2 3 4 5 6'"

open_shown_page "$work/one.html" "s=1&step=0&x=25&y=25&z=0" bare
check_page bare "terning · løsning 1 af 1 · trin 0 af 7"
expect_colours bare "shape"

# Other angles: the same step seen from elsewhere is another picture.
open_shown_page "$work/one.html" "s=1&step=7&x=120&y=200&z=45" turned
check_page turned "terning · løsning 1 af 1 · trin 7 af 7"
[ "$(colours_seen "$work/turned.png")" != none ] || fail "turned: no piece seen"
python3 "$here/share_page_colours.py" --differ "$work/all.png" "$work/turned.png" || fail "turned: the picture did not change with the angles"

# The third of the distinct solutions is the third class's first line; at step 4 its first four
# pieces show.
third=$("$pelk" classes "$work/facit.txt" 2>/dev/null | awk '$2 == 3 && $1 == $3 { print $1; exit }')
order3=$(order_of "$work/facit.txt" $((third - 1)))
open_shown_page "$work/distinct.html" "s=3&step=4&x=25&y=25&z=0" third
check_page third "terning · løsning 3 af 240 · trin 4 af 7"
expect_colours third "$(sorted_first "$order3" 4)"
python3 "$here/share_page_colours.py" --differ "$work/four.png" "$work/third.png" || fail "third: another solution drew the same picture"

open_shown_page "$work/arch.html" "s=2&step=7&x=25&y=25&z=0" arch
check_page arch "arch · løsning 2 af 188 · trin 7 af 7"
expect_colours arch "0 1 2 3 4 5 6"

# Sizes: one solution, and the cube's 240 distinct ones.
size_one=$(stat -c %s "$work/one.html")
size_distinct=$(stat -c %s "$work/distinct.html")
echo "one solution: $size_one bytes; 240 distinct: $size_distinct bytes"
[ "$size_one" -lt 1000000 ] || fail "one solution's page is $size_one bytes"
[ "$size_distinct" -lt 1100000 ] || fail "the 240 distinct solutions' page is $size_distinct bytes"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "all page checks passed"
