#!/bin/sh
# Every option that `zentclog --help' lists must be in the man page, the
# README and the bash completion, and the man page must format without a
# warning. The help fits 80 columns, and -h is --help. Usage: docs_options.sh PATH-TO-ZENTCLOG SOURCE-DIR
set -u
binary=$1
source_dir=$2
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

help=$("$binary" --help)
# The text fits a terminal of 80 columns, and -h gives the same.
wide=$(printf '%s\n' "$help" | awk 'length($0) > 80 { print length($0) ": " $0 }')
[ -z "$wide" ] || fail "lines of --help wider than 80 columns:
$wide"
[ "$("$binary" -h)" = "$help" ] || fail "zentclog -h does not print what zentclog --help does"

options=$(printf '%s\n' "$help" | grep -o -- '--[a-z0-9][a-z0-9-]*=\?' | sort -u)
[ -n "$options" ] || fail "zentclog --help lists no option"
for option in $options; do
  roff=$(printf '%s' "$option" | sed 's/-/\\-/g')
  grep -qF -- "$roff" "$source_dir/doc/zentclog.1" || fail "$option is not in the man page doc/zentclog.1"
  grep -qF -- "$option" "$source_dir/README.md" || fail "$option is not in README.md"
  grep -qF -- "$option" "$source_dir/doc/zentclog.bash-completion" || fail "$option is not in doc/zentclog.bash-completion"
done

if command -v groff >/dev/null 2>&1; then
  warnings=$(groff -man -ww -z "$source_dir/doc/zentclog.1" 2>&1)
  [ -z "$warnings" ] || fail "groff warns about the man page: $warnings"
else
  echo "groff is not installed: the man page is not formatted"
  skipped=1
fi

# The completion as bash runs it: options, then the values of one.
completion=/usr/share/bash-completion/bash_completion
if [ -f "$completion" ] && command -v bash >/dev/null 2>&1; then
  complete_line() {
    bash -c '
      source "$1"; source "$2"
      COMP_LINE=$3; COMP_POINT=${#COMP_LINE}
      read -r -a COMP_WORDS <<<"${COMP_LINE//=/ = }"
      [[ $COMP_LINE == *" " || $COMP_LINE == *= ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      _zentclog 2>/dev/null
      echo "${COMPREPLY[*]}"' _ "$completion" "$source_dir/doc/zentclog.bash-completion" "$1"
  }
  got=$(complete_line "zentclog --lp")
  [ "$got" = "--lpt1= --lpt2= --lpt3=" ] || fail "completion of \"zentclog --lp\": \"$got\""
  got=$(complete_line "zentclog --audio=")
  [ "$got" = "default none wav:" ] || fail "completion of \"zentclog --audio=\": \"$got\""
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
[ -n "${skipped:-}" ] && exit 77
echo "every option of --help is documented"
