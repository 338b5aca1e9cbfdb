#!/usr/bin/env bash
# `cmake --install` into a fresh prefix and, with DESTDIR, below another root: every file lands in
# its place, nothing installed names the build folder, and the installed programs work from there.
#   usage: install_test.sh BUILD_DIR WITH_VIEWER(ON|OFF) APP_ID SANITIZED(ON|OFF)
set -euo pipefail
build=$(cd "$1" && pwd -P)
with_viewer=$2
app_id=$3
sanitized=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expected=(
  bin/pelk
  share/pelk/facit.txt
  share/pelk/figures/cube.soma
  share/doc/pelk/copyright
  share/doc/pelk/changelog.gz
  share/man/man1/pelk.1.gz
  share/bash-completion/completions/pelk
)
[ "$with_viewer" = ON ] && expected+=(bin/Pelk_dovur share/man/man1/Pelk_dovur.1.gz "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
                                        share/mime/packages/pelk-figure.xml)
[ -f "$build/distinct.txt" ] && expected+=(share/pelk/distinct.txt)
# The drawing commands' program, which pelk runs for them.
[ -x "$build/cli/pelk-draw" ] && expected+=(libexec/pelk/pelk-draw)
if [ "$with_viewer" = ON ]; then
  for size in 48 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
fi

check_tree() {
  local root=$1
  for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "$file is not installed below $root"
  done
  for program in bin/pelk bin/Pelk_dovur libexec/pelk/pelk-draw; do
    [ -f "$root/$program" ] && { [ -x "$root/$program" ] || fail "$program is not executable"; }
  done
  # Stripped programs hold no debugging paths, so any mention of the build folder is a real one;
  # only the sanitizers' instrumentation keeps source names, of the generated files among them.
  if [ "$sanitized" != ON ] && grep -rlF "$build" "$root" >"$work/mentions"; then
    fail "installed files name the build folder $build: $(tr '\n' ' ' <"$work/mentions")"
  fi
  cmp -s "$root/share/pelk/facit.txt" "$build/facit.txt" || fail "installed facit.txt differs from the built one"
  "$root/bin/pelk" solve >"$work/solved" || fail "installed pelk solve failed"
  cmp -s "$work/solved" "$build/facit.txt" || fail "installed pelk solve differs from the built facit.txt"
  # The installed cube figure has the cube's fillings: every one, and one per class of the 48 symmetries.
  [ "$("$root/bin/pelk" solve --count "$root/share/pelk/figures/cube.soma")" = "$root/share/pelk/figures/cube.soma 11520 240" ] ||
    fail "installed pelk solve --count does not count the installed cube.soma"
  # pelk finds pelk-draw where the install put it, in a moved tree too.
  if [ -x "$build/cli/pelk-draw" ]; then
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$root/bin/pelk" render "$root/share/pelk/facit.txt" 0 -o "$work/line0.png" --size 32x24 &&
      [ "$(head -c 4 "$work/line0.png" | od -An -c | tr -d ' ')" = 211PNG ] || fail "installed pelk render wrote no picture"
  fi
  if [ "$with_viewer" = ON ]; then
    # No display at all: --version and --help must not need one.
    local version
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/Pelk_dovur" --version) ||
      fail "installed Pelk_dovur --version failed without a display"
    [[ "$version" =~ ^Pelk_dovur\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "Pelk_dovur --version printed '$version'"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/Pelk_dovur" --help | grep -q FILE ||
      fail "installed Pelk_dovur --help does not describe FILE"
  fi
}

cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log" || { cat "$work/install.log"; exit 1; }
check_tree "$work/prefix"

# A tree moved elsewhere after installing still works.
mv "$work/prefix" "$work/moved"
check_tree "$work/moved"

DESTDIR="$work/root" cmake --install "$build" --prefix /opt/pelk --strip >"$work/install.log" ||
  { cat "$work/install.log"; exit 1; }
check_tree "$work/root/opt/pelk"
[ -z "$(ls -A "$work/root" | grep -v '^opt$')" ] || fail "DESTDIR install wrote outside its prefix: $(ls -A "$work/root")"

[ "$failures" -eq 0 ] || exit 1
echo "installed trees complete"
