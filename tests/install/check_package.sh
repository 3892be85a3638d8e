#!/usr/bin/env bash
# The Debian package installs with dpkg -i, works where it lands, and dpkg -r
# removes every file again. It changes the system, so it runs only as root with
# dpkg at hand and when no chow43 is installed already; otherwise it is skipped.
# Usage: check_package.sh SOURCE_DIR BUILD_DIR CPACK_COMMAND
set -uo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
cpack=$3
skip=77
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$(dirname "$0")/installed_tree.sh"

[[ $(id -u) -eq 0 ]] || { echo "skipped: needs root"; exit $skip; }
command -v dpkg > /dev/null && command -v dpkg-deb > /dev/null || { echo "skipped: needs dpkg"; exit $skip; }

# Two test runs at once on one machine would fight over dpkg's lock and the package.
if command -v flock > /dev/null; then
  exec 9> /tmp/chow43-package-check.lock
  flock 9
fi
if dpkg-query -W -f='${Status}' chow43 2> /dev/null | grep -q installed ||
  [[ -e /usr/bin/chow43 || -e /usr/bin/chowcfg ]]; then
  echo "skipped: chow43 is installed on this machine already"
  exit $skip
fi

work=$(mktemp -d)
installed=0
cleanup() {
  ((installed)) && dpkg -r chow43 > /dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; exit 1; }
package=$(ls "$work"/chow43_*.deb 2> /dev/null | head -n 1)
[[ -n $package ]] || { fail "cpack wrote no chow43_*.deb"; exit 1; }

diff <(installed_files | sed 's|^|/usr/|' | sort) \
  <(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\.||' | sort) ||
  fail "the package's files differ from the expected list (< expected, > packaged)"

dpkg -i "$package" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; exit 1; }
installed=1
[[ $(dpkg-query -W -f='${Status}' chow43) == "install ok installed" ]] || fail "dpkg does not list chow43 as installed"
check_installed_copies /usr
check_installed_programs /usr

dpkg -r chow43 > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
installed=0
while IFS= read -r file; do
  [[ ! -e /usr/$file ]] || fail "/usr/$file is left after dpkg -r"
done < <(installed_files)
[[ ! -e /usr/share/doc/chow43 ]] || fail "/usr/share/doc/chow43 is left after dpkg -r"
dpkg-query -W -f='${Status}' chow43 2> /dev/null | grep -q 'install ok installed' && fail "dpkg still lists chow43"

((failures == 0)) || exit 1
echo "package check passed"
