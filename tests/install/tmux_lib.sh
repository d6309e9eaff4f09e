# Shared by the shell tests that drive the program in tmux as an operator
# does: keys in, the screen out. Sourcing it skips the test (exit 77)
# without tmux, and makes $work, a temporary directory removed at the end,
# where the test's private tmux server lives.
#
# The server stays up with no session (exit-empty off), so no later command
# misses it, and a program that ends leaves its pane and what it wrote
# (remain-on-exit on).
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: test skipped"
  exit 77
fi
work=$(mktemp -d)
cleanup() {
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
printf 'set-option -g exit-empty off\nset-option -g remain-on-exit on\n' >"$work/tmux.conf"
tm() { tmux -S "$work/tmux.socket" -f "$work/tmux.conf" "$@"; }

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# start SESSION DIRECTORY COMMAND...: the command in an 80 x 25 pane. Its
# exit status goes to a file of its own (tmux's pane_dead_status is not
# always there when a program ends at once).
start() {
  session=$1
  directory=$2
  shift 2
  rm -f "$work/$session.status"
  tm new-session -d -s "$session" -x 80 -y 25 -c "$directory" "$*; echo \$? >'$work/$session.status'"
}

screen_of() { tm capture-pane -p -t "$1" 2>/dev/null; }
ended() { [ -s "$work/$1.status" ]; }
exit_status() { cat "$work/$1.status" 2>/dev/null; }

show_screen() { screen_of "$1" | sed '/^$/d; s/^/  | /'; }

# wait_for SESSION TEXT: until the screen shows TEXT (polled for some 30 s);
# false, with the screen shown, if it never does or the program ended first.
wait_for() {
  tries=0
  until screen_of "$1" | grep -Fq -- "$2"; do
    tries=$((tries + 1))
    if ended "$1"; then
      fail "$1: the program ended (status $(exit_status "$1")) before \"$2\":"
      show_screen "$1"
      return 1
    fi
    if [ $tries -gt 300 ]; then
      fail "$1: no \"$2\" on the screen:"
      show_screen "$1"
      return 1
    fi
    sleep 0.1
  done
}

# wait_for_end SESSION: until the program has ended (polled for some 30 s).
wait_for_end() {
  tries=0
  until ended "$1"; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ]; then
      fail "$1: the program did not end:"
      show_screen "$1"
      return 1
    fi
    sleep 0.1
  done
}

# type_text SESSION TEXT: the characters of TEXT; key SESSION KEY...: named keys.
type_text() { [ -z "$2" ] || tm send-keys -t "$1" -l "$2"; }
key() {
  session=$1
  shift
  tm send-keys -t "$session" "$@"
}
