#!/bin/sh
# `cmake --install` into a temporary prefix: the files land where a user
# looks for them, and the installed program goes through the README's
# first contest in an empty directory (first_contest.sh). The program of
# the build tree opens the example contest with the reference files of
# the repository's share folder copied in.
# Usage: install_tmux.sh CMAKE BUILD-DIR SOURCE-DIR VERSION. Exit 77 without tmux.
set -u
cmake=$1
build=$2
source_dir=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"

prefix=$work/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
for file in bin/zentclog share/zentclog/EU_CTY.DAT share/zentclog/ALL_CTY.DAT share/zentclog/IARU_R1.RUL \
  share/zentclog/ARRL_JUN.RUL share/man/man1/zentclog.1 \
  share/doc/zentclog/README.md share/doc/zentclog/NEWS share/doc/zentclog/examples/EXAMPLE.PAR \
  share/doc/zentclog/examples/CALLS.TXT share/bash-completion/completions/zentclog share/zentclog/broker/zentclog-station.conf; do
  [ -f "$prefix/$file" ] || fail "cmake --install did not install $file"
done
[ -x "$prefix/share/zentclog/broker/zentclog-station-users" ] || fail "cmake --install did not install the broker's users script as a program"

got=$("$prefix/bin/zentclog" --version | head -n 1)
[ "$got" = "zentclog $version" ] || fail "zentclog --version printed \"$got\" first, not \"zentclog $version\""

sh "$here/first_contest.sh" "$prefix/bin/zentclog" "$prefix/share/doc/zentclog/examples" ||
  fail "the installed program did not go through the README's first contest"

# The build tree's program on a copy of the example contest: the main
# screen at once, with the contacts of 144 MHz and the reference files.
mkdir "$work/example"
cp "$source_dir"/examples/* "$work/example/"
start example "$work/example" "'$build/zentclog' --no-ports --audio=none EXAMPLE"
if wait_for example "SM5ABC         59  001  59  012  JO99BM  SSB   832"; then
  for file in EU_CTY.DAT ALL_CTY.DAT; do
    cmp -s "$source_dir/share/$file" "$work/example/$file" || fail "build tree: $file was not copied in from $source_dir/share"
  done
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed: files in place, the README's first contest works; the build tree opens the example"
