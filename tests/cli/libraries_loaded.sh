#!/usr/bin/env bash
# The plain roads of the filter start without GMime, libxml2 and the compression libraries,
# which only the mail module brings: the dynamic loader's own list of the files it loads
# (LD_DEBUG=files) names GMime for --mime and --mbox, and none of them nor the mail module for
# a text, empty or not.
#   libraries_loaded.sh FILTER MAIL_MESSAGE
set -uo pipefail

filter=$1
message=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'A\r\n' >"$work/text"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The names of the files the dynamic loader loads for a run with these arguments.
loaded() {
  LD_DEBUG=files "$filter" "$@" 2>&1 >/dev/null </dev/null |
    sed -n 's/^ *[0-9]*:[[:space:]]*file=\([^ ]*\) .*/\1/p' | sort -u | tr '\n' ' '
}
check() {  # GMIME(yes|no) ARGUMENTS...
  local gmime=$1
  shift
  local files
  files=$(loaded "$@")
  if [ -z "$files" ]; then
    fail "the dynamic loader named no file for: $*"
  elif [ "$gmime" == yes ]; then
    grep -q libgmime <<<"$files" || fail "no GMime for: $*; loaded: $files"
    grep -q libxml2 <<<"$files" || fail "no libxml2 for: $*; loaded: $files"
  else
    ! grep -q 'libgmime\|libxml2\|tavelnor-mail\|libz\.\|liblzma\|libzstd' <<<"$files" ||
      fail "GMime, libxml2 or a compression library for: $*; loaded: $files"
  fi
}

check no --to utf-8
check no --to utf-8 "$work/text"
check no --detect "$work/text"
check yes --mime --to utf-8 "$message"
check yes --mbox --to utf-8 "$message"

[ $failures -eq 0 ] || exit 1
echo "GMime is loaded for the mail roads only"
