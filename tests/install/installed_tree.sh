# Shared by the install checks: what an installed tree holds and that it works.
# Expects $src (the source tree) and a fail function from the sourcing script.

# The files an installation puts under its prefix.
installed_files() {
  printf '%s\n' bin/chow43 bin/chowcfg \
    share/man/man1/chow43.1 share/man/man1/chowcfg.1 \
    share/doc/chow43/examples/CHOW.CFG share/doc/chow43/examples/SAMPLE.TXT
}

# The installed manual pages and sample are the ones in the source tree, and
# chow43's page names the folder the sample went to under the prefix it was
# installed for (the tree itself may be staged elsewhere).
check_installed_copies() {
  local tree=$1 prefix=$2 file
  sed "s|@CHOW_EXAMPLES_DIR@|$prefix/share/doc/chow43/examples|" "$src/docs/chow43.1" |
    cmp -s - "$tree/share/man/man1/chow43.1" || fail "chow43.1 is not docs/chow43.1 with the sample's folder filled in"
  grep -q "^\.IR $prefix/share/doc/chow43/examples )," "$tree/share/man/man1/chow43.1" ||
    fail "chow43.1 does not name $prefix/share/doc/chow43/examples"
  cmp -s "$src/docs/chowcfg.1" "$tree/share/man/man1/chowcfg.1" || fail "chowcfg.1 differs from docs/chowcfg.1"
  for file in CHOW.CFG SAMPLE.TXT; do
    cmp -s "$src/examples/$file" "$tree/share/doc/chow43/examples/$file" ||
      fail "the installed $file differs from examples/$file"
  done
}

# The installed programs carry no symbol table or debugging information.
check_installed_programs_stripped() {
  local tree=$1 program
  command -v readelf > /dev/null || return 0
  for program in chow43 chowcfg; do
    readelf -S "$tree/bin/$program" | grep -q -e '\.symtab' -e '\.debug_' && fail "$program is not stripped"
  done
}

# The installed programs run the installed sample from a script to the end.
check_installed_programs() {
  local prefix=$1 dir status
  dir=$(mktemp -d)
  cp "$prefix"/share/doc/chow43/examples/* "$dir"/
  (cd "$dir" && printf '4' | "$prefix/bin/chowcfg" > /dev/null) || fail "installed chowcfg failed"
  (cd "$dir" && printf 'SAMPLE.TXT\n' | "$prefix/bin/chow43" > screen.txt)
  status=$?
  [[ $status -eq 0 ]] || fail "installed chow43 ended with status $status"
  grep -q 'Press any key to Exit to DOS' "$dir/screen.txt" || fail "installed chow43 did not reach the converter screen"
  [[ -s "$dir/CC2LDOUT" ]] || fail "installed chow43 wrote no CC2LDOUT"
  rm -rf "$dir"
}
