#!/usr/bin/env bash
# The manual pages, the completion and the desktop files against the programs as built: every
# command and option that `pelk` and `Pelk_dovur` offer is documented and completed, the pages
# document no option that does not exist, and each file passes its format's own checker.
#   usage: docs_test.sh SOURCE_DIR BUILD_DIR PELK PELK_DOVUR|"" APP_ID
set -uo pipefail
source_dir=$1
build=$2
pelk=$3
viewer=$4
app_id=$5
packaging=$source_dir/packaging
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in mandoc desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (bash scripts/install-deps installs it)" >&2; exit 1; }
done
[ -f /usr/share/bash-completion/bash_completion ] ||
  { echo "FAIL: bash-completion is missing (bash scripts/install-deps installs it)" >&2; exit 1; }

# Each checker prints nothing for a file it finds no fault in.
for page in "$packaging/man/pelk.1" "$packaging/man/Pelk_dovur.1"; do
  out=$(mandoc -T lint -W warning "$page" 2>&1)
  [ -z "$out" ] || fail "mandoc lint: $out"
done
out=$(desktop-file-validate "$packaging/$app_id.desktop" 2>&1)
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net "$build/packaging/$app_id.metainfo.xml" >/dev/null 2>&1 ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net "$build/packaging/$app_id.metainfo.xml" 2>&1)"

# What bash offers after the words given (the last one being completed).
completions() {
  bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && shift &&
    COMP_WORDS=("$@") && COMP_CWORD=$(($# - 1)) && COMP_LINE="$*" && COMP_POINT=${#COMP_LINE} &&
    _pelk pelk "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$packaging/pelk.bash-completion" "$@"
}

# The options a help text names: -x and --long-name, each once.
options_in() { grep -oE '(^|[][ ,|])--?[a-zA-Z][a-zA-Z0-9-]*' | grep -oE -- '--?[a-zA-Z][a-zA-Z0-9-]*' | sort -u; }

# The options a page documents with .Fl, as they are typed.
page_options() { grep -oE '\bFl -?[a-zA-Z][a-zA-Z0-9-]*' "$1" | sed -E 's/^Fl /-/' | sort -u; }

man_page=$packaging/man/pelk.1
commands=$("$pelk" --help | sed -n '/^Commands:/,/^$/p' | grep -oE '^  [a-z]+' | tr -d ' ')
[ -n "$commands" ] || fail "pelk --help names no commands"
offered_commands=$(completions pelk "")
all_options=$("$pelk" --help | options_in)
for command in $commands; do
  grep -q "^\.Cm $command\b" "$man_page" || grep -q "^\.It Cm $command\b" "$man_page" ||
    fail "pelk.1 does not document the command $command"
  grep -qx "$command" <<<"$offered_commands" || fail "completion does not offer the command $command"
  help=$("$pelk" "$command" --help) || { fail "pelk $command --help failed"; continue; }
  offered=$(completions pelk "$command" -)
  for option in $offered; do
    options_in <<<"$help" | grep -qx -- "$option" || fail "completion offers $option after 'pelk $command', which its help does not name"
  done
  for option in $(options_in <<<"$help"); do
    all_options+=$'\n'$option
    page_options "$man_page" | grep -qx -- "$option" || fail "pelk.1 does not document $command's option $option"
    grep -qx -- "$option" <<<"$offered" || fail "completion does not offer $option after 'pelk $command'"
  done
done
# An option no help names may still be one the program takes alone, as -h.
for option in $(page_options "$man_page"); do
  grep -qx -- "$option" <<<"$all_options" || "$pelk" "$option" >/dev/null 2>&1 ||
    fail "pelk.1 documents $option, which no help of pelk names"
done
# And no command that does not exist.
for command in $(grep -oE '^\.(It )?Cm [a-z]+' "$man_page" | awk '{print $NF}' | sort -u); do
  grep -qx "$command" <<<"$commands" || fail "pelk.1 documents the command $command, which pelk --help does not name"
done

if [ -n "$viewer" ]; then
  viewer_page=$packaging/man/Pelk_dovur.1
  viewer_options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$viewer" --help | sed '/^The toolkit/d' | options_in)
  for option in $viewer_options; do
    page_options "$viewer_page" | grep -qx -- "$option" || fail "Pelk_dovur.1 does not document $option"
  done
  for option in $(page_options "$viewer_page"); do
    case $option in -platform | -display) continue ;; esac  # the toolkit's own
    grep -qx -- "$option" <<<"$viewer_options" || fail "Pelk_dovur.1 documents $option, which Pelk_dovur --help does not name"
  done
fi

[ "$failures" -eq 0 ] || exit 1
echo "manual pages, completion and desktop files match the programs"
