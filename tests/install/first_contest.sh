#!/bin/sh
# The README's "A first contest in five minutes", as written, in tmux: in
# an empty directory, the example's call-history file imported, the
# program started, the new contest's form filled in, the help page and the
# time check passed, one contact logged (its locator comes from the
# database), the ADIF export written and read back, the quit answered Y.
# Usage: first_contest.sh ZENTCLOG EXAMPLES-FOLDER
# Exit 0 when every step worked, 1 otherwise, 77 without tmux or python3.
set -u
zentclog=$1
examples=$2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v python3 >/dev/null 2>&1; then
  echo "python3 is not installed: test skipped"
  exit 77
fi
. "$here/tmux_lib.sh"

contest=$work/contest
mkdir "$contest"
cd "$contest" || exit 1
# Before step 1: the stations of the example's call-history file.
if ! "$zentclog" --import "$examples/CALLS.TXT" >"$work/import.log" 2>&1; then
  cat "$work/import.log"
  fail "zentclog --import $examples/CALLS.TXT"
fi

# 1. Start: the prompt for the contest's name.
start walk "$contest" "'$zentclog' --no-ports --audio=none"
walked() {
  wait_for walk "Enter file name (max. 8 char) :" || return 1
  type_text walk test
  key walk Enter
  # 2. The new-contest form, field by field, then the two pickers.
  wait_for walk "FILE NAME  :  TEST.144  &  TEST.PAR" || return 1
  for field in dl1abc jo62qm dl1abc "Hauptstr. 1, 10115 Berlin" ""; do
    type_text walk "$field"
    key walk Enter
  done
  wait_for walk "SINGLE-OP" || return 1
  key walk Enter
  wait_for walk "NO PORT" || return 1
  key walk Enter
  wait_for walk "Enter to accept..." || return 1
  key walk Enter
  # 3. The help page; 4. the time check.
  wait_for walk "H E L P" || return 1
  key walk Escape
  wait_for walk "GMT OK?" || return 1
  key walk Enter
  key walk Enter
  # 5. The main screen; 6. one contact, its locator from the database.
  wait_for walk "Alt-X   QUIT" || return 1
  type_text walk sm5abc
  key walk Enter
  wait_for walk "JO99BM" || return 1
  key walk Enter Enter
  type_text walk 12
  key walk Enter  # with the locator there, this completes the contact
  wait_for walk "SM5ABC         59  001  59  012  JO99BM  SSB   832" || return 1
  # 10. The ADIF export; 8. the quit.
  type_text walk ADIF
  key walk Enter
  wait_for walk "CONVERSION READY -> TEST.ADI" || return 1
  key walk M-x
  wait_for walk "Are you sure ?  (Y/N)" || return 1
  type_text walk y
  wait_for_end walk || return 1
}
if walked; then
  [ "$(exit_status walk)" = 0 ] || fail "the quit ended with exit status $(exit_status walk), not 0"
  # 9. The files of the contest directory.
  # The rules files came in with the country tables.
  files=$(ls | grep -v '\.RUL$' | tr '\n' ' ')
  [ "$files" = "ALL_CTY.DAT CALL_LOC.DAT CALL_LOC.LCK CALL_LOC.WKD DEFAULT.SET EU_CTY.DAT TEST.144 TEST.ADI TEST.PAR " ] ||
    fail "the contest directory holds $files"
  [ -f IARU_R1.RUL ] && [ -f ARRL_JUN.RUL ] || fail "the rules files were not copied in: $(ls | tr '\n' ' ')"
  [ "$(wc -c <TEST.144)" -eq 58 ] || fail "TEST.144 is not one 58-byte contact"
  if ! records=$(python3 "$here/read_adif.py" TEST.ADI); then
    fail "TEST.ADI cannot be read"
  else
    [ "$(printf '%s\n' "$records" | wc -l)" -eq 1 ] || fail "TEST.ADI does not hold one record: $records"
    for field in CALL=SM5ABC GRIDSQUARE=JO99BM BAND=2m MODE=SSB RST_SENT=59 RST_RCVD=59 STATION_CALLSIGN=DL1ABC \
      MY_GRIDSQUARE=JO62QM; do
      printf '%s\n' "$records" | grep -q -- "\(^\| \)$field\( \|$\)" || fail "the record of TEST.ADI has no $field: $records"
    done
  fi
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) of the first contest failed"
  exit 1
fi
echo "the first contest of the README: started, form, help, clock, one contact, ADIF, quit"
