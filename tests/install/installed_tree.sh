# Shared by the install checks: what an installed tree holds and that it works.
# Expects $src (the source tree) and a fail function from the sourcing script.

# The files an installation puts under its prefix.
installed_files() {
  printf '%s\n' bin/chow43 bin/chowcfg \
    share/man/man1/chow43.1 share/man/man1/chowcfg.1 \
    share/doc/chow43/examples/CHOW.CFG share/doc/chow43/examples/SAMPLE.TXT
}

# The installed manual pages and sample are the ones in the source tree.
check_installed_copies() {
  local prefix=$1 page file
  for page in chow43.1 chowcfg.1; do
    cmp -s "$src/docs/$page" "$prefix/share/man/man1/$page" || fail "$page differs from docs/$page"
  done
  for file in CHOW.CFG SAMPLE.TXT; do
    cmp -s "$src/examples/$file" "$prefix/share/doc/chow43/examples/$file" ||
      fail "the installed $file differs from examples/$file"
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
