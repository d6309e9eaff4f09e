#!/bin/sh
# `cmake --install` into a temporary prefix: the files land where a user
# looks for them, and the installed program, started in an empty directory,
# asks for the contest name with the reference files copied in. The program
# of the build tree does the same from the repository's share folder.
# Usage: install_tmux.sh CMAKE BUILD-DIR SOURCE-DIR VERSION. Exit 77 without tmux.
set -u
cmake=$1
build=$2
source_dir=$3
version=$4
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: test skipped"
  exit 77
fi

work=$(mktemp -d)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# A private server that stays up with no session (as it would not by
# default): the first new-session starts it, and no later one can find it
# on its way out after the last session ended. A program that ends leaves
# its pane and what it wrote.
printf 'set-option -g exit-empty off\nset-option -g remain-on-exit on\n' >"$work/tmux.conf"
tm() { tmux -S "$work/tmux.socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

prefix=$work/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
for file in bin/zentclog share/zentclog/EU_CTY.DAT share/zentclog/ALL_CTY.DAT share/man/man1/zentclog.1 \
  share/doc/zentclog/README.md share/bash-completion/completions/zentclog share/zentclog/broker/zentclog-station.conf; do
  [ -f "$prefix/$file" ] || fail "cmake --install did not install $file"
done
[ -x "$prefix/share/zentclog/broker/zentclog-station-users" ] || fail "cmake --install did not install the broker's users script as a program"

got=$("$prefix/bin/zentclog" --version)
[ "$got" = "zentclog $version" ] || fail "zentclog --version printed \"$got\", not \"zentclog $version\""

# Starts PROGRAM in an empty directory; the contest name prompt must come
# (polled for some 30 s) and the reference files of SHARE must be there,
# byte for byte.
start_in_empty_directory() {
  name=$1
  program=$2
  share=$3
  directory=$work/$name
  mkdir "$directory"
  if ! tm new-session -d -s "$name" -x 80 -y 25 -c "$directory" "'$program' --no-ports --audio=none"; then
    fail "$name: tmux could not start the program"
    return
  fi
  tries=0
  until tm capture-pane -p -t "$name" 2>/dev/null | grep -Fq "Enter file name (max. 8 char) :"; do
    tries=$((tries + 1))
    if [ "$(tm display-message -p -t "$name" '#{pane_dead}')" = 1 ]; then
      fail "$name: the program ended before its contest name prompt:"
      tm capture-pane -p -t "$name" 2>/dev/null | sed '/^$/d; s/^/  | /'
      return
    fi
    if [ $tries -gt 300 ]; then
      fail "$name: no contest name prompt:"
      tm capture-pane -p -t "$name" 2>/dev/null | sed '/^$/d; s/^/  | /'
      return
    fi
    sleep 0.1
  done
  for file in EU_CTY.DAT ALL_CTY.DAT; do
    cmp -s "$share/$file" "$directory/$file" || fail "$name: $file was not copied in from $share"
  done
  tm kill-session -t "$name"
}

start_in_empty_directory installed "$prefix/bin/zentclog" "$prefix/share/zentclog"
start_in_empty_directory build-tree "$build/zentclog" "$source_dir/share"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed and started in an empty directory: files in place, contest name asked"
