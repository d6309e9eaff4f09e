#!/bin/sh
# Runs the built program's key test in tmux at 80 x 25, types real key
# sequences into it and checks the codes and names it shows.
# Usage: keytest_tmux.sh PATH-TO-ZENTCLOG. Exit 77 (skipped) without tmux.
set -u
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: test skipped"
  exit 77
fi

# A private server on a socket of our own, removed with the directory. It
# is started by new-session with its options already set (no start-server
# with no session: that one exits at once); the pane stays when the program
# ends, so that its exit status and last screen can be read.
work=$(mktemp -d)
failures=0
printf 'set-option -g exit-empty off\nset-option -wg remain-on-exit on\n' >"$work/tmux.conf"
tm() { tmux -S "$work/tmux.socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

screen() { tm capture-pane -p -t keytest; }
# The key shown last: the list's last line (the cursor waits below it).
last_key_line() { screen | grep -v '^$' | tail -n 1; }

# Polls (some 30 s at most) until the check $1 holds for the line $2.
wait_until() {
  tries=0
  while [ $tries -lt 300 ]; do
    if "$1" "$2"; then return 0; fi
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}
line_on_screen() { screen | grep -Fqx -- "$1"; }
line_is_last_key() { [ "$(last_key_line)" = "$1" ]; }

failed() {
  echo "FAIL: $1:"
  screen | sed 's/^/  | /'
  failures=$((failures + 1))
  return 1
}

# Waits for a line of the screen to be exactly $1.
wait_for_line() { wait_until line_on_screen "$1" || failed "no line \"$1\" on the screen"; }

# Sends one key (tmux key name, or -H with hex bytes) and waits until its
# line is the last one shown. (The same line further up, from an earlier
# key, proves nothing; no two keys in a row here show the same line.)
key() {
  expected=$1
  shift
  tm send-keys -t keytest "$@"
  wait_until line_is_last_key "$expected" || failed "\"$expected\" is not the last key shown"
}

tm new-session -d -s keytest -x 80 -y 25 -c "$work" \
  "'$binary' --keytest --no-ports --audio=none; echo \$? > '$work/status'" || exit 1
wait_for_line " zentclog key test: the keys of this terminal as the logger reads them" || exit 1
wait_for_line " Caps Lock, as the program sees it: off"

# tmux's own forms of the keys.
key " 0;59  F1" F1
key " 0;84  Shift-F1" S-F1
key " 0;94  Ctrl-F1" C-F1
key " 0;133  F11" F11
key " 0;107  Alt-F4" M-F4
key " 0;115  Ctrl-Left" C-Left
key " 0;116  Ctrl-Right" C-Right
key " 0;118  Ctrl-PgDn" C-NPage
key " 0;119  Ctrl-Home" C-Home
key " 0;117  Ctrl-End" C-End
key " 0;82  Ins" IC
key " 0;83  Del" DC
key " 0;45  Alt-X" M-x
key " 0;120  Alt-1" M-1
key " 0;129  Alt-0" M-0
key " 97  a" a
key " 19  Ctrl-S" C-s
key " 17  Ctrl-Q" C-q
key " 3  Ctrl-C" C-c
key " 10  Ctrl-Enter" C-j
key " 8  Backspace" BSpace
key " 134  å" -l "å"

# Exact byte sequences of other terminals and keyboard modes.
key " 0;88  Shift-F5" -H 1b 5b 31 35 3b 32 7e
key " 0;111  Alt-F8" -H 1b 5b 31 39 3b 33 7e
key " 0;132  Ctrl-PgUp" -H 1b 5b 35 3b 35 7e
key " 0;87  Shift-F4" -H 1b 5b 32 36 7e
key " 0;63  F5" -H 1b 5b 5b 45
key " 0;97  Ctrl-F4" -H 1b 5b 31 34 5e
key " 10  Ctrl-Enter" -H 1b 5b 32 37 3b 35 3b 31 33 7e
key " 13  Enter" -H 1b 5b 31 33 75
key " 0;45  Alt-X" -H f8

# An unknown sequence and broken UTF-8 leave no line of their own.
key " 99  c" -H 1b 5b 39 39 7e ed a0 80 63
previous=$(screen | grep -Fx -B1 -- " 99  c" | head -1)
if [ "$previous" != " 0;45  Alt-X" ]; then
  echo "FAIL: a stray key before \" 99  c\": \"$previous\""
  failures=$((failures + 1))
fi

# Too small, then big enough again.
tm resize-window -t keytest -x 70 -y 20
wait_for_line "Terminal is 70 x 20; zentclog needs 80 x 25. Please enlarge it."
tm resize-window -t keytest -x 80 -y 25
wait_for_line " zentclog key test: the keys of this terminal as the logger reads them"
key " 100  d" d

# Esc twice in a row ends the test, with exit code 0.
tm send-keys -t keytest Escape Escape
status_written() { [ -s "$1" ]; }
wait_until status_written "$work/status"
status=$(cat "$work/status" 2>/dev/null)
if [ "$status" != 0 ]; then
  echo "FAIL: after Esc Esc the program should have ended with 0 (exit status: ${status:-still running})"
  failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "key test in tmux: all keys shown as expected"
