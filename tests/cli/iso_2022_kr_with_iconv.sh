#!/usr/bin/env bash
# The ISO-2022-KR the filter writes, read by the system's iconv, is the text the filter writes as
# UTF-8 after the line break that ends the designator line: real mail, and a text with spaces
# between Korean words, line ends and a Korean word at its very end. Skipped (77) where iconv
# is missing.
#   iso_2022_kr_with_iconv.sh FILTER SAMPLE_MAIL
set -euo pipefail

filter=$1
sample=$2
command -v iconv >/dev/null || { echo "iconv is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/sample-mail"
# 가 한  나 CR LF 다 LF 라: spaces, both line ends, Korean last.
printf '\xb0\xa1 \xc7\xd1  \xb3\xaa\r\n\xb4\xd9\n\xb6\xf3' > "$work/spaces-and-lines"

status=0
for text in "$work/sample-mail" "$work/spaces-and-lines"; do
  "$filter" --to iso-2022-kr "$text" > "$work/iso"
  { printf '\r\n'; "$filter" --to utf-8 "$text"; } > "$work/utf8"
  if ! iconv -f ISO-2022-KR -t UTF-8 "$work/iso" > "$work/read"; then
    echo "iconv refused the ISO-2022-KR of $(basename "$text")"
    status=1
  elif ! cmp -s "$work/read" "$work/utf8"; then
    echo "iconv reads the ISO-2022-KR of $(basename "$text") as another text"
    status=1
  fi
done
exit $status
