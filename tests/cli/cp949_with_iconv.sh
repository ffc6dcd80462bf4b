#!/usr/bin/env bash
# KS text as Outlook sends it is CP949: the filter's UTF-8 of it is what the system's iconv reads
# from it, KS output keeps its bytes, and Shift-KS and ISO-2022-KR output hold "?" for each
# syllable CP949 adds to KS X 1001, reported once, and every other character as it was: in a few
# lines, and in a text of several megabytes that the filter writes in pieces. Skipped (77)
# where iconv is missing or has no CP949.
#   cp949_with_iconv.sh FILTER
set -euo pipefail

filter=$1
command -v iconv >/dev/null || { echo "iconv is not installed"; exit 77; }
printf 'a' | iconv -t CP949 >/dev/null 2>&1 || { echo "iconv has no CP949"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 똠 쌰 햏 뷁 잌 힣 갂 걾 죦 are CP949's own; a letter after Korean (글W, 똠A) and a line end of
# each kind. The text holds no "?" of its own.
text='똠방각하 쌰랄라 햏햏 뷁! 가나다라 한국어 메일입니다.\r\n한글Windows똠A 잌 힣 갂 걾 죦, (주)\nABC 끝'
fitting='?방각하 ?랄라 ?? ?! 가나다라 한국어 메일입니다.\r\n한글Windows?A ? ? ? ? ?, (주)\nABC 끝'
printf "$text" | iconv -t CP949 > "$work/short"
printf "$fitting" > "$work/short-fitting"
for n in $(seq 60000); do printf "$text\r\n"; done | iconv -t CP949 > "$work/long"
for n in $(seq 60000); do printf "$fitting\r\n"; done > "$work/long-fitting"

status=0
fail() { echo "$1"; status=1; }
for name in short long; do
  input="$work/$name"
  count=$(grep -o '?' "$work/$name-fitting" | wc -l)
  notice="tavelnor-convert: $count character(s) could not be converted and were replaced with \"?\""
  iconv -f CP949 -t UTF-8 "$input" > "$work/iconv"
  "$filter" --to utf-8 "$input" > "$work/utf8" 2> "$work/err" || fail "$name: UTF-8 failed"
  cmp -s "$work/utf8" "$work/iconv" || fail "$name: the UTF-8 is not what iconv reads"
  [[ ! -s "$work/err" ]] || fail "$name: the UTF-8 has a notice: $(cat "$work/err")"
  "$filter" --to ks "$input" > "$work/ks" 2> "$work/err" || fail "$name: KS failed"
  cmp -s "$work/ks" "$input" || fail "$name: KS output changed the bytes"
  [[ ! -s "$work/err" ]] || fail "$name: KS output has a notice: $(cat "$work/err")"
  for code in shift-ks iso-2022-kr; do
    "$filter" --to "$code" "$input" > "$work/out" 2> "$work/err" || fail "$name: $code failed"
    "$filter" --from "$code" --to utf-8 "$work/out" > "$work/back" 2>/dev/null ||
      fail "$name: $code does not read back at all"
    cmp -s "$work/back" "$work/$name-fitting" || fail "$name: $code does not read back"
    [[ "$(cat "$work/err")" == "$notice" ]] || fail "$name: $code notice: $(cat "$work/err")"
  done
  "$filter" --to shift-ks < "$input" > "$work/piped" 2>/dev/null || fail "$name: pipe failed"
  "$filter" --to shift-ks "$input" 2>/dev/null | cmp -s - "$work/piped" ||
    fail "$name: Shift-KS from a pipe differs"
done
exit $status
