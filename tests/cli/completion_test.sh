#!/usr/bin/env bash
# The zsh and fish completions of pelk, run in the shells themselves, against the program's
# help: each offers every command that 'pelk --help' lists and, after a command, exactly the
# options its 'pelk COMMAND --help' names; pelk's own options alone; the commands after
# 'pelk help'; and file names where a list is expected. (bash's completion is held to the same
# by the documents test.)
#   usage: completion_test.sh PACKAGING_DIR PELK
set -uo pipefail
packaging=$(cd "$1" && pwd)
pelk=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
for shell in zsh fish; do
  command -v $shell >/dev/null || { echo "FAIL: $shell is missing (bash scripts/install-deps installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/zsh" "$work/files"
cp "$packaging/pelk.zsh-completion" "$work/zsh/_pelk"
touch "$work/files/list.txt"

# What zsh offers for a command line, completed with Tab in an interactive zsh on a
# pseudo-terminal: every match the completion adds, one a line.
cat >"$work/capture.zsh" <<'ZSH'
zmodload zsh/zpty
zpty z zsh -f -i
# The first run writes compinit's dump and the later ones read it: a scan of every completion
# function takes seconds.
zpty -w z "PROMPT=''; RPROMPT=''; fpath=($1 \$fpath); autoload -U compinit; compinit -u -d $1/zcompdump"
zpty -w z 'compadd() { builtin compadd -O __m "$@"; local m; for m in $__m; do print -r -- "MA""TCH:$m:END"; done; builtin compadd "$@" }'
zpty -w z 'comppostfuncs=(__done); __done() { compstate[insert]=""; compstate[list]=""; print -r -- "DO""NE:" }'
zpty -w z 'bindkey "^I" complete-word; print -r -- "REA""DY:"'
zpty -r z line '*READY:*'
zpty -n -w z "$2"$'\t'
out=''
for ((tries = 0; tries < 200; tries++)); do
  if zpty -r -t z line 2>/dev/null; then
    out+=$line
    [[ $out == *'DONE:'* ]] && break
  else
    sleep 0.05
  fi
done
print -r -- "$out" | grep -ao 'MATCH:[^:]*:END' | sed 's/^MATCH://; s/:END$//' | sort -u
zpty -d z
ZSH
zsh_offers() { (cd "$work/files" && timeout 30 zsh -f "$work/capture.zsh" "$work/zsh" "$1"); }
fish_offers() {
  (cd "$work/files" && timeout 30 fish -N -c 'source $argv[1]; complete -C $argv[2]' "$packaging/pelk.fish" "$1") |
    cut -f1 | sort -u
}

# The options one help names in its table, as typed: -x and --long-name.
help_options() {
  sed -n '/^Options:/,/^$/p' | grep -oE '^  (-[a-zA-Z], |    )--[a-z0-9-]+' | grep -oE -- '--?[a-zA-Z0-9-]+' | sort -u
}
same() {  # what, expected, offered
  [ "$2" = "$3" ] || fail "$1: expected [$(echo $2)], offered [$(echo $3)]"
}

commands=$("$pelk" --help | sed -n '/^Commands:/,/^$/p' | grep -oE '^  [a-z]+' | tr -d ' ' | sort -u)
[ -n "$commands" ] || fail "pelk --help names no commands"
own=$("$pelk" --help | help_options)
[ -n "$own" ] || fail "pelk --help names no options of its own"

for shell in zsh fish; do
  offers=${shell}_offers
  same "$shell: the commands after 'pelk'" "$commands" "$($offers 'pelk ' | grep -v '^-')"
  same "$shell: pelk's own options" "$own" "$($offers 'pelk -')"
  same "$shell: the commands after 'pelk help'" "$commands" "$($offers 'pelk help ' | grep -v '^-')"
  for command in $commands; do
    expected=$("$pelk" "$command" --help | help_options)
    [ -n "$expected" ] || fail "pelk $command --help names no options"
    same "$shell: the options after 'pelk $command'" "$expected" "$($offers "pelk $command -")"
  done
  same "$shell: a list after 'pelk check'" "list.txt" "$($offers 'pelk check ')"
  same "$shell: a file after 'pelk solve -o'" "list.txt" "$($offers 'pelk solve -o ')"
done

[ "$failures" -eq 0 ] || exit 1
echo "the zsh and fish completions offer what the helps name"
