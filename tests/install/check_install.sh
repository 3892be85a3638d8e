#!/usr/bin/env bash
# `make install` with PREFIX and DESTDIR puts exactly the programs (stripped),
# their manual pages and the sample below DESTDIR/PREFIX, and the installed
# programs work.
# Usage: check_install.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$(dirname "$0")/installed_tree.sh"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/opt/chow43-check

# -o programs: the tree is built already, and rebuilding it here would race the other tests.
make -s -C "$src" -o programs install BUILD_DIR="$build" PREFIX="$prefix" DESTDIR="$stage" > /dev/null ||
  fail "make install failed"

diff <(installed_files | sed "s|^|$prefix/|" | sort) <(cd "$stage" && find . -type f | sed 's|^\.||' | sort) ||
  fail "the installed files differ from the expected list (< expected, > installed)"
for program in chow43 chowcfg; do
  [[ -x "$stage$prefix/bin/$program" ]] || fail "$program is not installed as an executable"
done
check_installed_copies "$stage$prefix" "$prefix"
check_installed_programs_stripped "$stage$prefix"
check_installed_programs "$stage$prefix"

((failures == 0)) || exit 1
echo "install check passed"
