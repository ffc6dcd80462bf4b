#!/usr/bin/env bash
# How the filter's runs end when the world around them fails: a reader that goes away early
# (| head) ends the filter quietly, by the signal, as filters end; a full disk under --help and
# --version is named; a limit on processes below the threads asked for still converts the
# whole folder, and long UTF-8 text into the same KS Code, run as nobody (only when the test
# runs as root).
#   output_ends.sh FILTER FOLDER TEXT
set -uo pipefail

filter=$1
folder=$2
text=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
for _ in $(seq 300); do cat "$folder"; done >"$work/folder"
for _ in $(seq 3000); do cat "$text"; done >"$work/text"
chmod 644 "$work/folder" "$work/text"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for arguments in "--mbox --to utf-8 $work/folder" "--to utf-8 $work/text"; do
  # shellcheck disable=SC2086
  { "$filter" $arguments 2>"$work/err"; echo $? >"$work/status"; } | head -c 10 >/dev/null
  status=$(cat "$work/status")
  [ "$status" -eq 141 ] || fail "$arguments | head: status $status, not the end by SIGPIPE"
  if grep -q "cannot write" "$work/err"; then
    fail "$arguments | head: $(grep "cannot write" "$work/err")"
  fi
done

for option in --help --version; do
  "$filter" "$option" >/dev/full 2>"$work/err"
  status=$?
  expected="tavelnor-convert: cannot write standard output: No space left on device"
  [ "$status" -eq 1 ] || fail "$option >/dev/full: status $status"
  [ "$(cat "$work/err")" = "$expected" ] || fail "$option >/dev/full: $(cat "$work/err")"
done

if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && command -v prlimit >/dev/null &&
  runuser -u nobody -- test -x "$filter"; then
  messages=$(grep -c '^From ' "$work/folder")
  # The leak checker of a sanitizer build needs a thread of its own at the end.
  for processes in 1 2 4; do
    timeout 120 prlimit --nproc="$processes" runuser -u nobody -- \
      env ASAN_OPTIONS=detect_leaks=0 \
      "$filter" --mbox --jobs 8 --to utf-8 "$work/folder" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "--nproc=$processes: status $status: $(tail -n 3 "$work/err")"
    written=$(grep -c '^From ' "$work/out")
    [ "$written" -eq "$messages" ] || fail "--nproc=$processes: $written of $messages messages"
  done
  # Twice the text: long enough to be cut into pieces for threads.
  { "$filter" --to utf-8 "$work/text"; "$filter" --to utf-8 "$work/text"; } >"$work/utf8"
  "$filter" --to ks "$work/utf8" >"$work/ks"
  chmod 644 "$work/utf8"
  for processes in 1 2 4; do
    timeout 120 prlimit --nproc="$processes" runuser -u nobody -- \
      env ASAN_OPTIONS=detect_leaks=0 "$filter" --to ks "$work/utf8" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 0 ] || fail "--to ks --nproc=$processes: status $status: $(tail -n 3 "$work/err")"
    cmp -s "$work/out" "$work/ks" || fail "--to ks --nproc=$processes: not the text made unlimited"
  done
else
  echo "the limit on processes not tried: it needs root, runuser and prlimit"
fi

[ "$failures" -eq 0 ]
