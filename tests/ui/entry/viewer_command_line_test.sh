#!/usr/bin/env bash
# The viewer's command line as a user types it: --help and --version answer with no display at
# all; wrong arguments are refused with the usage and exit status 2 before any window opens.
#   usage: viewer_command_line_test.sh PELK_DOVUR VERSION
set -uo pipefail
viewer=$1
version=$2
failures=0

# expect STATUS STDOUT_PATTERN STDERR_PATTERN -- ARGS...   (patterns are grep -E; '' for empty)
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 4
  local out err actual
  out=$(mktemp) err=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="${platform:-}" "$viewer" "$@" >"$out" 2>"$err"
  actual=$?
  local what="Pelk_dovur $*"
  [ "$actual" -eq "$status" ] || { echo "FAIL: $what exited $actual, expected $status" >&2; failures=$((failures + 1)); }
  if [ -z "$out_pattern" ]; then
    [ ! -s "$out" ] || { echo "FAIL: $what wrote to standard output: $(cat "$out")" >&2; failures=$((failures + 1)); }
  else
    grep -Eq "$out_pattern" "$out" || { echo "FAIL: $what: standard output lacks /$out_pattern/: $(cat "$out")" >&2; failures=$((failures + 1)); }
  fi
  if [ -z "$err_pattern" ]; then
    [ ! -s "$err" ] || { echo "FAIL: $what wrote to standard error: $(cat "$err")" >&2; failures=$((failures + 1)); }
  else
    grep -Eq "$err_pattern" "$err" || { echo "FAIL: $what: standard error lacks /$err_pattern/: $(cat "$err")" >&2; failures=$((failures + 1)); }
  fi
  rm -f "$out" "$err"
}

# With no display and no platform named, only an answer that needs no window can succeed.
platform=
expect 0 "^Pelk_dovur ${version//./\\.}\$" '' -- --version
expect 0 '^usage: Pelk_dovur \[FILE\]' '' -- --help
expect 0 '^usage: Pelk_dovur \[FILE\]' '' -- -h
expect 0 'FILE +a solution list or a figure file \(\*\.soma\)' '' -- some-list.txt --help
# --help tells where the figures that come with Pelk are: the folder found, or that none was.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/found/pelk/figures"
XDG_DATA_HOME=$data/found XDG_DATA_DIRS=$data/none \
  expect 0 "^here they are in $data/found/pelk/figures\.\$" '' -- --help
XDG_DATA_HOME=$data/none XDG_DATA_DIRS=$data/none expect 0 '^none were found here\.$' '' -- --help
# A wrong command line is refused before any display is needed, the option named as typed.
expect 2 '' "^Pelk_dovur: Unknown option '--frob'" -- --frob
expect 2 '' 'usage: Pelk_dovur \[FILE\]' -- --frob
expect 2 '' "^Pelk_dovur: Unknown option '-frob'" -- list.txt -frob=3
expect 2 '' '^Pelk_dovur: only one FILE' -- one.txt two.txt
expect 2 '' "^Pelk_dovur: Missing value after '-platform'" -- list.txt -platform
# The platform without a screen lets the application start, so argument errors can be seen.
platform=offscreen
expect 2 '' "^Pelk_dovur: Unknown option '--no-such-option'" -- --no-such-option list.txt
# The toolkit's own options are its to take: here the platform is named twice, as Qt takes it.
expect 2 '' '^Pelk_dovur: only one FILE' -- -platform offscreen --platform=offscreen -reverse one.txt two.txt
expect 2 '' '^Pelk_dovur: only one FILE' -- one.txt two.txt
expect 2 '' 'usage: Pelk_dovur \[FILE\]' -- one.txt two.txt
# After --, a name that looks like an option is a file name, not a question.
expect 2 '' '^Pelk_dovur: only one FILE' -- -- --help two.txt

[ "$failures" -eq 0 ] || exit 1
echo "viewer command line as expected"
