#!/usr/bin/env bash
# tavelnor-convert against iconv on the same large EUC-KR mail text, KS Code to ISO-2022-KR.
#   bench/compare_iconv.sh BUILD_DIR [MEGABYTES] [RUNS]
# Builds nothing: BUILD_DIR must hold bin/tavelnor-convert. Prints the best wall time of RUNS
# runs of each, their MB/s and the ratio.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [MEGABYTES] [RUNS]}
megabytes=${2:-100}
runs=${3:-5}
filter="$build/bin/tavelnor-convert"
[ -x "$filter" ] || { echo "$0: no $filter; build first" >&2; exit 2; }
command -v iconv >/dev/null || { echo "$0: iconv is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One megabyte of mail in UTF-8: sentences of common Korean words (all in KS X 1001), with
# ASCII names, numbers and addresses, in lines of up to 70 bytes ending in CR LF. Encoded to
# EUC-KR and repeated up to the size asked for.
perl -CS -e '
  use utf8;
  srand(20240601);
  my @words = qw(안녕하세요 감사합니다 회의 일정 다음 주 화요일 오후 서울 본사 자료
    보고서 판매 실적 제품 소개 견적서 가격 연락 주십시오 메일 확인 부탁드립니다 그럼
    건강하시고 좋은 하루 되십시오 드림 씨께 지난번 출장 정말 준비 올해 새 궁금한 점이
    있으시면 언제든지 전화 사무실 도착 시간 변경 내용 첨부 파일 보내 드립니다 한국 일본);
  my @ascii = qw(Kim Tanaka 2024 10:30 PDF OK e-mail minsu@example.co.kr +82-2-123-4567);
  my ($text, $line) = ("", "");
  while (length($text) < 400000) {
    my $word = rand() < 0.1 ? $ascii[int(rand(@ascii))] : $words[int(rand(@words))];
    $word .= (rand() < 0.5 ? "." : ",") if rand() < 0.08;
    if (length($line) + length($word) > 34) { $text .= "$line\r\n"; $line = ""; }
    $line .= ($line eq "" ? "" : " ") . $word;
  }
  print $text, "$line\r\n";
' | iconv -f UTF-8 -t EUC-KR >"$work/block.ks"

target=$((megabytes * 1000 * 1000))
block_size=$(stat -c %s "$work/block.ks")
: >"$work/mail.ks"
while [ "$(stat -c %s "$work/mail.ks")" -lt "$target" ]; do
  cat "$work/block.ks" >>"$work/mail.ks"
done
size=$(stat -c %s "$work/mail.ks")

# Best wall time in nanoseconds of running "$@" with the mail on standard input.
best_time() {
  local out=$1; shift
  local best=0
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" <"$work/mail.ks" >"$out"
    end=$(date +%s%N)
    local elapsed=$((end - start))
    if [ "$best" -eq 0 ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
  done
  echo "$best"
}

filter_ns=$(best_time "$work/filter.iso" "$filter" --to iso-2022-kr)
iconv_ns=$(best_time "$work/iconv.iso" iconv -f EUC-KR -t ISO-2022-KR)

for output in filter.iso iconv.iso; do
  [ -s "$work/$output" ] || { echo "$0: $output is empty" >&2; exit 1; }
done
# The filter's output must decode back to the very input.
"$filter" --from iso-2022-kr --to ks "$work/filter.iso" | cmp -s - "$work/mail.ks" ||
  { echo "$0: the filter's ISO-2022-KR does not decode back to the input" >&2; exit 1; }

awk -v size="$size" -v block="$block_size" -v runs="$runs" \
    -v f="$filter_ns" -v i="$iconv_ns" 'BEGIN {
  printf "input: %.1f MB of EUC-KR mail (a %.0f kB block repeated); best of %d runs\n",
         size / 1e6, block / 1e3, runs
  printf "tavelnor-convert --to iso-2022-kr  %8.1f ms  %8.1f MB/s\n", f / 1e6, size / (f / 1e3)
  printf "iconv -f EUC-KR -t ISO-2022-KR     %8.1f ms  %8.1f MB/s\n", i / 1e6, size / (i / 1e3)
  printf "ratio: %.1fx\n", i / f
}'
