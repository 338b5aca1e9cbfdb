#!/usr/bin/env bash
# The Debian package as a user gets it: `cpack -G DEB` from the build folder, unpacked with
# dpkg-deb into a temporary root; from there the programs run and every file a desktop looks for
# is in its place. lintian finds no error in the package.
#   usage: deb_test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$(cd "$1" && pwd -P)
version=$2
app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli mandoc man file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (bash scripts/install-deps installs it)" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The package goes to a folder of its own, so that a user's cpack in the build folder is left alone.
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single .deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pelk ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Maintainer)" = "Pelk developers <pelk@example.org>" ] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Section)" ] || fail "no Section"
# Dependencies come from the libraries the programs link.
for library in libc6 libqt6widgets6 libpng16-16 libegl1 libcairo2 lib3mf1 libgvc6 libcgraph6; do
  field Depends | grep -q "\b$library\b" || fail "Depends lacks $library: $(field Depends)"
done
[ "$(field Description | wc -l)" -gt 3 ] || fail "Description has no long part: $(field Description)"

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr

# The programs, run from the unpacked tree.
"$usr/bin/pelk" --version | grep -qx "pelk $version" || fail "pelk --version: $("$usr/bin/pelk" --version 2>&1)"
env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/Pelk_dovur" --version | grep -qx "Pelk_dovur $version" ||
  fail "Pelk_dovur --version without a display"
"$usr/bin/pelk" solve >"$work/solved" || fail "pelk solve failed"
cmp -s "$work/solved" "$build/facit.txt" || fail "pelk solve differs from the built facit.txt"
cmp -s "$usr/share/pelk/facit.txt" "$build/facit.txt" || fail "the packaged facit.txt differs from the built one"
if [ -f "$build/distinct.txt" ]; then
  cmp -s "$usr/share/pelk/distinct.txt" "$build/distinct.txt" || fail "the package lacks the built distinct.txt"
fi
if "$usr/bin/pelk" render "$usr/share/pelk/facit.txt" 0 -o "$work/line0.png" --size 64x48; then
  file -b "$work/line0.png" | grep -q '^PNG image data, 64 x 48' || fail "pelk render wrote $(file -b "$work/line0.png")"
else
  fail "pelk render failed"
fi
for program in pelk Pelk_dovur; do
  file -b "$usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped: $(file -b "$usr/bin/$program")"
done

# What desktops, man and bash look for.
desktop=$usr/share/applications/$app_id.desktop
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
completion=$usr/share/bash-completion/completions/pelk
expected=(
  "$desktop" "$metainfo" "$completion"
  "$usr/share/man/man1/pelk.1.gz" "$usr/share/man/man1/Pelk_dovur.1.gz"
  "$usr/share/doc/pelk/copyright" "$usr/share/doc/pelk/changelog.gz"
)
for size in 48 128 256; do expected+=("$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for path in "${expected[@]}"; do
  [ -f "$path" ] || fail "${path#"$root"} is not in the package"
done
for size in 48 128 256; do
  icon=$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] || continue
  file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon ${size}: $(file -b "$icon")"
done
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
  grep -qx "Icon=$app_id" "$desktop" || fail "the menu entry names another icon"
fi
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the metadata's id is not $app_id"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata lacks release $version"
fi
for page in pelk Pelk_dovur; do
  gz=$usr/share/man/man1/$page.1.gz
  [ -f "$gz" ] || continue
  out=$(mandoc -T lint -W warning "$gz" 2>&1) && [ -z "$out" ] || fail "mandoc lint $page: $out"
  MANWIDTH=80 man -l "$gz" 2>/dev/null | grep -q "^NAME" || fail "man -l does not show $page"
done
gzip -t "$usr/share/doc/pelk/changelog.gz" || fail "changelog.gz is no gzip file"
if [ -f "$completion" ]; then
  offered=$(bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" &&
    COMP_WORDS=(pelk "") COMP_CWORD=1 && _pelk pelk "" pelk && echo "${COMPREPLY[*]}"' _ "$completion")
  for command in solve check show render; do
    [[ " $offered " == *" $command "* ]] || fail "completion does not offer '$command': $offered"
  done
fi

# Lintian: no errors. Warnings and notes are shown for the record.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }
grep -v 'running with root privileges' "$work/lintian.log" || true

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") complete"
