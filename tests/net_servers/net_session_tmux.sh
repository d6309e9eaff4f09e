#!/bin/sh
# The real program in a real terminal (tmux, 80 x 25) with the chat and
# the DX cluster of the test servers and a Hamlib dummy rig behind rigctld:
# it logs in, shows the users, tells of a message for us, takes a user into
# the log, makes a sked, shows a message full of escape sequences without
# their effects, and takes a spot into the log with the rig tuned to it.
# Usage: net_session_tmux.sh ZENTCLOG NET-TEST-SERVERS. Exit 77 without
# tmux or rigctld.
set -u
zentclog=$1
servers=$2
for tool in tmux rigctld rigctl python3; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "$tool is not installed: test skipped"
    exit 77
  fi
done

work=$(mktemp -d)
failures=0
printf 'set-option -g exit-empty off\nset-option -wg remain-on-exit on\nset-option -g set-titles off\n' >"$work/tmux.conf"
tm() { tmux -S "$work/tmux.socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1
  exec 3>&- 2>/dev/null
  [ -n "${rigctld_pid:-}" ] && kill "$rigctld_pid" 2>/dev/null
  [ -n "${servers_pid:-}" ] && wait "$servers_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

screen() { tm capture-pane -p -t logger; }
failed() {
  echo "FAIL: $1:"
  screen | sed 's/^/  | /'
  failures=$((failures + 1))
}
# Polls (some 30 s at most) until the screen shows the text; with a key to
# press between looks (notices come one a key).
wait_for() {
  tries=0
  until screen | grep -Fq -- "$1"; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && { failed "the screen never showed \"$1\""; return 1; }
    [ -n "${2:-}" ] && tm send-keys -t logger "$2"
    sleep 0.1
  done
}
keys() { tm send-keys -t logger "$@"; }
# Esc, and the main screen back before the next key (a lone Esc is known
# as one only when nothing follows it at once).
close_window() {
  keys Escape
  wait_for "Alt-X   QUIT"
}
server() { printf '%s\n' "$*" >&3; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# The contest: own call SM5ABC in JO89XI, 144 MHz, database AU.
contest=$work/contest
mkdir "$contest"
printf 'SM5ABC\r\nJO89XI\r\nSM5ABC\r\nHOME 1\r\nHILL 2\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n2\r\nTEST CONTEST\r\n' >"$contest/TEST.PAR"
password='Pa55-w0rd!tmux'
printf 'SM5ABC\n%s\n' "$password" >"$work/chat-login"
chmod 600 "$work/chat-login"

rig_port=$(free_port)
rigctld -m 1 -T 127.0.0.1 -t "$rig_port" >/dev/null 2>&1 &
rigctld_pid=$!
mkfifo "$work/control"
"$servers" "$work/ports" <"$work/control" &
servers_pid=$!
exec 3>"$work/control"
tries=0
until [ -s "$work/ports" ] && rigctl -m 2 -r "127.0.0.1:$rig_port" f >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { echo "FAIL: the servers did not start"; exit 1; }
  sleep 0.1
done
chat_port=$(sed -n 's/^chat //p' "$work/ports")
cluster_port=$(sed -n 's/^cluster //p' "$work/ports")
server account SM5ABC "$password" Erik
server member DL1ABC JO62QM Hans
server member OK1XYZ JN79HK Pavel

tm new-session -d -s logger -x 80 -y 25 -c "$contest" \
  "'$zentclog' TEST --no-ports --audio=none --chat=127.0.0.1:$chat_port --chat-auth='$work/chat-login' --cluster=127.0.0.1:$cluster_port --rig=rigctld:127.0.0.1:$rig_port; echo \$? > '$work/status'"
wait_for "Alt-X   QUIT" || exit 1
# Logged in, as the chat window says. (The notices of both logins come
# together, and the second may take the notice line before a look.)
keys M-v
wait_for "IN 144/432 MHz AS SM5ABC"
close_window

# A message for us while the window is closed: a notice.
server sayto SM5ABC DL1ABC Hans pse sked 1296 at 2140
wait_for "CHAT DL1ABC: pse sked 1296 at 2140" Right

# A message that would clear the screen, set the terminal's title, paint red
# and switch to the other screen: none of it happens.
server chat-raw '2130Z OK1XYZ Pavel> \e[2J\e]2;PWNED\a\e[31mnothing \e[?1049hhappens'
keys M-v
wait_for "USERS 3 by QRB"
wait_for "nothing happens"
title=$(tm display-message -p -t logger '#{pane_title}')
[ "$title" != PWNED ] || failed "a message set the terminal's title"
screen | grep -Fq "(SM5ABC) pse sked 1296 at 2140" || failed "the message for us is not in the window"
screen | grep -Fq "DL1ABC       JO62QM" || failed "DL1ABC is not in the user list"

# The user into the entry line, and the contact logged.
keys Down Enter
wait_for "DL1ABC         59"
screen | grep -Fq "JO62QM" || failed "the locator did not come with the call"
keys Enter Enter Enter 5 Enter
tries=0
until [ "$(wc -c <"$contest/TEST.144" 2>/dev/null || echo 0)" -eq 58 ]; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { failed "the contact with DL1ABC was not logged"; break; }
  sleep 0.1
done

# A sked with DL1ABC (still under the bar) on 23 cm at 21:40, into the
# notebook.
keys M-v
wait_for "USERS 3 by QRB"
keys F2
wait_for " SKED "
keys 1G2 Enter 2140 Enter cw Enter
wait_for "USERS 3 by QRB"
close_window
wait_for "SKED DL1ABC 1G2 2140 CW IN THE NOTEBOOK" Right
grep -aq "1G2 2140 CW" "$contest/TEST.NOT" 2>/dev/null || failed "the sked is not in TEST.NOT"

# A spot on 432 MHz into the entry line; the rig goes there.
server spot DL1XYZ 432212.5 OK1ABC JO60RN\<TR\>JO70FD tropo
keys M-l
wait_for "1 SPOTS"
wait_for "432212.5 OK1ABC"
keys Enter
wait_for "OK1ABC         59"
screen | grep -Fq "JO70FD" || failed "the spot's locator did not come with the call"
tries=0
until [ "$(rigctl -m 2 -r "127.0.0.1:$rig_port" f 2>/dev/null)" = 432212500 ]; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { failed "the rig is on $(rigctl -m 2 -r "127.0.0.1:$rig_port" f), not 432212500"; break; }
  sleep 0.1
done

# The chat server goes away and comes back.
server kill-chat
wait_for "CHAT LOST" Right
server restart-chat
wait_for "CHAT BACK: in 144/432 MHz" Right

keys M-x y
tries=0
until [ -s "$work/status" ]; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { failed "the program did not end"; break; }
  sleep 0.1
done
if tm capture-pane -p -S - -t logger | grep -Fq -- "$password" || grep -rFlq -- "$password" "$contest"; then
  failed "the password was shown or written"
fi
status=$(cat "$work/status" 2>/dev/null)
[ "$status" = 0 ] || failed "the program ended with exit status ${status:-none}"
# The servers end with the last command (a sanitizer's report makes their
# exit status other than 0).
server quit
exec 3>&-
wait "$servers_pid"
servers_status=$?
servers_pid=
[ $servers_status -eq 0 ] || { echo "FAIL: the test servers ended with exit status $servers_status"; failures=$((failures + 1)); }

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "a session of the chat and the cluster in a real terminal: every step as it should be"
