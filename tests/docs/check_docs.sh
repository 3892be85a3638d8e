#!/usr/bin/env bash
# Checks that the documentation still tells the truth:
# - every `make` line in the README's code blocks names a target that exists;
# - every example session (README between "<!-- session" and "<!-- /session -->",
#   manual pages between '.\" session' and '.\" /session') runs as printed: each
#   "$ " line is run in a fresh folder holding a copy of examples/, and what it
#   prints must equal the lines that follow it;
# - the manual pages format without warnings, where groff is installed.
# Usage: check_docs.sh SOURCE_DIR PROGRAM_DIR
set -uo pipefail
src=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
# The sessions show the screens as a UTF-8 terminal shows them, whatever the
# locale of the machine running the check.
export LC_ALL=C.UTF-8
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Prints the session of a README: the lines of its fenced block, without fences.
readme_session() {
  sed -n '/^<!-- session/,/^<!-- \/session -->/p' "$1" | grep -v -e '^<!--' -e '^```'
}

# Prints the session of a manual page with the few roff escapes it uses undone.
man_session() {
  sed -n '/^\.\\" session/,/^\.\\" \/session/p' "$1" |
    grep -v -e '^\.\\"' -e '^\.EX' -e '^\.EE' |
    sed -e "s/\\\\(aq/'/g" -e 's/\\-/-/g' -e 's/\\\[u2584\]/▄/g' -e 's/\\&//g' -e 's/\\e/\\/g'
}

# Runs one command of a session in its folder and compares its output.
check_command() {
  local doc=$1 dir=$2 command=$3 expected=$4 actual
  actual=$(cd "$dir" && PATH="$bin:$PATH" bash -c "$command" 2>&1 < /dev/null)
  if [[ "$actual" != "$expected" ]]; then
    fail "$doc: \$ $command"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed 's/^/    /'
  fi
}

# Reads a session on standard input and runs it in a fresh copy of examples/.
run_session() {
  local doc=$1 dir command="" expected="" line commands=0
  dir=$(mktemp -d)
  cp "$src"/examples/* "$dir"/
  while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
      [[ -n $command ]] && check_command "$doc" "$dir" "$command" "${expected%$'\n'}"
      command=${line#'$ '}
      expected=""
      commands=$((commands + 1))
    else
      expected+=$line$'\n'
    fi
  done
  [[ -n $command ]] && check_command "$doc" "$dir" "$command" "${expected%$'\n'}"
  rm -rf "$dir"
  ((commands > 0)) || fail "$doc: no example session found"
}

check_make_lines() {
  local line
  while IFS= read -r line; do
    make -n -s -C "$src" ${line#make } > /dev/null 2>&1 || fail "README: '$line' does not run"
  done < <(sed -n '/^```/,/^```/p' "$src/README.md" | grep '^make ')
  grep -qx 'make run' "$src/README.md" || fail "README: the set-up command 'make run' is missing"
  grep -qx 'make test' "$src/README.md" || fail "README: the set-up command 'make test' is missing"
}

check_make_lines
run_session README.md < <(readme_session "$src/README.md")
for page in chow43.1 chowcfg.1; do
  run_session "$page" < <(man_session "$src/docs/$page")
  if command -v groff > /dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$src/docs/$page" 2>&1)
    [[ -z $warnings ]] || fail "$page: groff warns: $warnings"
  fi
done

((failures == 0)) || { echo "$failures documentation check(s) failed"; exit 1; }
echo "documentation checks passed"
