#!/usr/bin/env bash
# The Debian package installs with dpkg, works where it lands, and dpkg -r
# removes every file again. dpkg works on a root of its own in a temporary
# folder, over an empty package database with its own lock and log, so the
# machine running the test is never changed and its package manager never
# waits on it; root rights are not needed. Skipped without dpkg.
# Usage: check_package.sh SOURCE_DIR BUILD_DIR CPACK_COMMAND
set -uo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
cpack=$3
skip=77
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$(dirname "$0")/installed_tree.sh"

command -v dpkg > /dev/null && command -v dpkg-deb > /dev/null || { echo "skipped: needs dpkg"; exit $skip; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: > "$admin/status"

# The empty database lacks the C and C++ runtime the package depends on, hence
# --force-depends. The package has no maintainer scripts, so nothing would run
# chrooted into the private root. dpkg refuses to start without ldconfig and
# start-stop-daemon on PATH, which a user's PATH lacks.
private_dpkg() {
  PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$root" --log="$work/dpkg-history.log" \
    --force-not-root --force-depends "$@"
}
installed_status() { dpkg-query --admindir="$admin" -W -f='${Status}' chow43 2> /dev/null; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; exit 1; }
package=$(ls "$work"/chow43_*.deb 2> /dev/null | head -n 1)
[[ -n $package ]] || { fail "cpack wrote no chow43_*.deb"; exit 1; }

diff <(installed_files | sed 's|^|/usr/|' | sort) \
  <(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\.||' | sort) ||
  fail "the package's files differ from the expected list (< expected, > packaged)"

private_dpkg -i "$package" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; exit 1; }
[[ $(installed_status) == "install ok installed" ]] || fail "dpkg does not list chow43 as installed"
check_installed_copies "$root/usr" /usr
check_installed_programs_stripped "$root/usr"
check_installed_programs "$root/usr"

private_dpkg -r chow43 > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
# Only the private database and the folders above it may be left.
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | grep -vxE '\.|\./var|\./var/lib')
[[ -z $left ]] || fail "dpkg -r left behind: $left"
installed_status | grep -q 'install ok installed' && fail "dpkg still lists chow43"

((failures == 0)) || exit 1
echo "package check passed"
