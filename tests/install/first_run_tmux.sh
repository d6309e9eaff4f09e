#!/bin/sh
# A new operator's first start of the program of the build tree, in tmux:
# Esc at the first prompt leaves it with exit status 0 and an empty
# directory; a program without its share folder says once, naming where it
# looked, that there is no country table; a wrong option ends with 64.
# Usage: first_run_tmux.sh ZENTCLOG SOURCE-DIR DATA-DIR (the data folder the
# build was configured for). Exit 77 without tmux.
set -u
zentclog=$1
source_dir=$2
configured=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/tmux_lib.sh"

# Esc at "Enter file name": the program ends with 0, nothing written.
mkdir "$work/empty"
start first "$work/empty" "'$zentclog' --no-ports --audio=none"
if wait_for first "Enter file name (max. 8 char) :"; then
  [ -z "$(ls -A "$work/empty")" ] || fail "at the first prompt the directory holds $(ls -A "$work/empty")"
  key first Escape
  if wait_for_end first; then
    [ "$(exit_status first)" = 0 ] || fail "Esc at the first prompt ended with $(exit_status first), not 0"
    [ -z "$(ls -A "$work/empty")" ] || fail "after Esc at the first prompt the directory holds $(ls -A "$work/empty")"
  fi
fi

"$zentclog" --bogus >/dev/null 2>"$work/bogus.err"
status=$?
[ $status -eq 64 ] || fail "a wrong option ended with $status, not 64"
grep -Fq "unknown option --bogus" "$work/bogus.err" || fail "a wrong option was not named: $(cat "$work/bogus.err")"

# A copy of the program alone, without a share folder beside it or above
# it, on the example contest without its country table.
lonely=$work/lonely
mkdir -p "$lonely/bin" "$work/example"
cp "$zentclog" "$lonely/bin/zentclog"
cp "$source_dir"/examples/* "$work/example/"
if [ -d "$configured" ]; then
  echo "the configured data folder $configured exists: the program without its share folder is not tried"
else
  start lonely "$work/example" "'$lonely/bin/zentclog' --no-ports --audio=none EXAMPLE"
  if wait_for lonely "No country table: EU_CTY.DAT is not here"; then
    # Each key shows the next part of the notice: Home changes nothing.
    said=""
    tries=0
    line=$(screen_of lonely | sed -n 25p)
    until printf '%s' "$line" | grep -Fq "(see README)" || [ $tries -gt 20 ]; do
      said="$said $line"
      key lonely Home
      waited=0
      while [ "$(screen_of lonely | sed -n 25p)" = "$line" ] && [ $waited -lt 300 ]; do
        waited=$((waited + 1))
        sleep 0.1
      done
      line=$(screen_of lonely | sed -n 25p)
      tries=$((tries + 1))
    done
    said="$said $line"
    # The parts joined again: "... folder in /x/y/zent ..." and "... clog, ...".
    said=$(printf '%s' "$said" | sed 's/ \.\.\.  *\.\.\. //g')
    for folder in "$lonely/bin/share/zentclog" "$lonely/share/zentclog" "$configured"; do
      printf '%s' "$said" | grep -Fq "$folder" || fail "the notice does not name $folder: $said"
    done
    [ ! -e "$work/example/EU_CTY.DAT" ] || fail "EU_CTY.DAT appeared without a share folder"
    [ "$(printf '%s' "$said" | grep -o 'No country table' | wc -l)" -eq 1 ] || fail "the notice came more than once: $said"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "first run: Esc leaves an empty directory, a lonely program says where it looked, a wrong option is 64"
