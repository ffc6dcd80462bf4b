#!/usr/bin/env bash
# tavelnor-convert against the programs that do the same job, road by road, on varied mail made
# from data/sample-mail-ks.txt and the mail tests' fixtures: whole processes, run side by side
# and interleaved, outputs checked.
#   bench/compare_peers.sh BUILD_DIR [RUNS]
# Environment:
#   MEGABYTES=100        size of the main input (32 KB rows are always added)
#   SCALING="1 16 256"   sizes in MB of the filter's own rows that show it stays linear; "" skips
#   REFERENCE=BINARY     another tavelnor-convert (an older build) run beside the filter
#   ROADS="ks-to-utf8 qp ..."  only these roads
#   INSTALL=1            install the missing peers first (scripts/install-packages.sh)
#   KEEP=FOLDER          make the inputs and outputs in FOLDER and keep them
#   SPREAD=10            rounds are added, up to MAX_RUNS=15, until every main row's median is
#                        within this many percent of its best
#   SINK_DIR=/dev/shm    the tmpfs folder of the file that timed runs write into
# Builds nothing: BUILD_DIR must hold bin/tavelnor-convert and bin/conv.dat. Every program is
# timed twice a round, its output to /dev/null (its own work) and into a file on tmpfs (its work
# and the writing, which a user gets), beside `cat INPUT > file`, the limit of any road that
# reads and writes the input's bytes. Prints, for each road, program and sink, the best and
# median wall time, MB/s, the filter's lead (best and median of the per-round ratios), the share
# of cat's speed, the peak resident memory and whether the output is the filter's (after the
# road's normaliser, where the programs write the same text differently; an untimed first run of
# each program writes it).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-9}
megabytes=${MEGABYTES:-100}
scaling=${SCALING-1 16 256}
filter="$build/bin/tavelnor-convert"
reference=${REFERENCE:-}
[ -x "$filter" ] || { echo "$0: no $filter; build first" >&2; exit 2; }
[ -z "$reference" ] || [ -x "$reference" ] || { echo "$0: no $reference" >&2; exit 2; }

peer_packages=(time icu-devtools nkf uchardet python3 perl)
[ "${INSTALL:-0}" = 1 ] && "$root/scripts/install-packages.sh" "${peer_packages[@]}"
[ -x /usr/bin/time ] || { echo "$0: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
missing=()
for tool in iconv uconv nkf uchardet python3 perl; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] ||
  echo "skipped, not installed: ${missing[*]} (INSTALL=1 installs ${peer_packages[*]})" >&2
installed() { command -v "$1" >/dev/null; }

if [ -n "${KEEP:-}" ]; then
  work=$KEEP
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# ---- inputs ---------------------------------------------------------------------------------

# Four megabytes of KS Code mail, varied: messages with the header lines of the sample and of
# the mail tests' fixtures (taken into KS Code), body lines of their words drawn at random
# (Hangul, ASCII names, numbers, addresses, punctuation), hanja words from every hanja row,
# symbols (the middle dot, the wave dash, full-width forms), lines of 8 to 76 bytes, blank lines
# and quoted lines now and then, each line ending in CR LF.
{
  cat "$root/data/sample-mail-ks.txt" "$root/tests/cli/mail/expected/iso-2022-kr.ks"
  for fixture in "$root"/tests/cli/mail/expected/*.utf-8; do
    iconv -c -f UTF-8 -t EUC-KR "$fixture" 2>/dev/null || true
  done
} >"$work/pool.ks"
perl -e '
  srand(20240601);
  local $/; open(my $in, "<:raw", $ARGV[0]) or die; my $pool = <$in>;
  my @lines = split /\r?\n/, $pool;
  my %seen;
  my @header = grep { /^[A-Za-z-]+: ./ && !$seen{$_}++ } @lines;
  my @words = map { split " " } grep { !/^[A-Za-z-]+: / && !/^From / } @lines;
  my @symbols = ("\xA1\xA4", "\xA1\xAD", "\xA1\xB8\xA3\xC1\xA3\xC2\xA1\xB9", "\xA1\xDB",
                 "\xA2\xC2", "\xA3\xB1\xA3\xB0\xA3\xA5", "\xA1\xD8");
  my $hanja = sub {
    join "", map { chr(0xCA + int(rand(0xFE - 0xCA))) . chr(0xA1 + int(rand(94))) } 1 .. 2 + int(rand(3));
  };
  my $text = "";
  while (length($text) < 4 << 20) {
    $text .= "$header[int(rand(@header))]\r\n" for 1 .. 3 + int(rand(5));
    $text .= "\r\n";
    for (1 .. 5 + int(rand(60))) {
      my $width = 8 + int(rand(69));
      my $line = rand() < 0.1 ? "> " : "";
      while (1) {
        my $pick = rand();
        my $word = $pick < 0.06 ? $hanja->() : $pick < 0.09 ? $symbols[int(rand(@symbols))]
                                             : $words[int(rand(@words))];
        last if length($line) + length($word) + 1 > $width;
        $line .= ($line eq "" || $line eq "> " ? "" : " ") . $word;
      }
      # No line ends in a space, which a Quoted-Printable decoder may drop.
      $line =~ s/ +\z//;
      $text .= "$line\r\n";
      $text .= "\r\n" if rand() < 0.15;
    }
    $text .= "\r\n";
  }
  binmode STDOUT; print $text;
' "$work/pool.ks" >"$work/block.ks"

# The block repeated to `bytes` bytes and cut after the last line end within them.
make_ks() {
  local bytes=$1 out=$2
  perl -e '
    local $/; open(my $in, "<:raw", $ARGV[0]) or die; my $block = <$in>;
    my $size = $ARGV[1]; my $text = "";
    $text .= $block while length($text) < $size;
    $text = substr($text, 0, $size);
    $text =~ s/[^\n]*\z//s;
    binmode STDOUT; print $text;
  ' "$work/block.ks" "$bytes" >"$out"
}

# The other forms of a KS Code text, each as the mail path that makes it would.
make_forms() {
  local ks=$1 base=${1%.ks}
  # ISO-2022-KR as other programs write it.
  iconv -f EUC-KR -t ISO-2022-KR "$ks" >"$base.iso"
  # UTF-8, as today's mail programs write it.
  iconv -f EUC-KR -t UTF-8 "$ks" >"$base.utf8"
  # Shift-KS: the KS rows moved into the Shift-JIS layout, which is what Shift-JIS to EUC-JP
  # arithmetic does.
  perl -e '
    local $/; binmode STDIN; binmode STDOUT; my $t = <STDIN>;
    $t =~ s/([\xA1-\xFE])([\xA1-\xFE])/
      my ($a, $b) = (ord $1, ord $2);
      my $s = $a % 2 ? $b - 0x61 + ($b - 0x61 >= 0x7F) : $b - 2;
      my $f = int(($a + 1) \/ 2) + 0x30; $f += 0x40 if $f >= 0xA0;
      chr(int $f) . chr($s)/ge;
    print $t;' <"$ks" >"$base.sks"
  # Quoted-Printable: every byte of 0x80 or more and "=" as =XX, soft breaks past 76 columns.
  perl -e '
    binmode STDIN; binmode STDOUT;
    while (my $line = <STDIN>) {
      $line =~ s/\r\n\z//;
      (my $q = $line) =~ s/([\x80-\xFF=])/sprintf("=%02X", ord $1)/ge;
      while (length($q) > 76) {
        my $cut = 75; $cut-- while substr($q, $cut - 2, 1) eq "=" || substr($q, $cut - 1, 1) eq "=";
        print substr($q, 0, $cut), "=\r\n"; $q = substr($q, $cut);
      }
      print "$q\r\n";
    }' <"$ks" >"$base.qp"
  # 7bit: the eighth bits stripped.
  perl -pe 'BEGIN { binmode STDIN; binmode STDOUT } tr/\x80-\xFF/\x00-\x7F/' <"$ks" >"$base.7bit"
  # Eudora: each byte sent through the inverse of the table the filter undoes it with.
  perl -e '
    open(my $src, "<", $ARGV[0]) or die; local $/; my $code = <$src>;
    my ($body) = $code =~ /Table = \{\{(.*?)\}\};/s or die "no Eudora table";
    my @entries = map { s/\s//gr } split /,/, $body;
    my %inverse;
    for my $i (0 .. 127) { $inverse{hex $entries[$i]} = 0x80 + $i if $entries[$i] =~ /^0x/ }
    open(my $in, "<:raw", $ARGV[1]) or die; my $t = <$in>;
    $t =~ s/([\xA1-\xFE])/chr($inverse{ord $1})/ge;
    binmode STDOUT; print $t;' "$root/core/gateway/eudora.cpp" "$ks" >"$base.eudora"
  # Shift-JIS: the Shift-KS text is Japanese kanji to a Japanese system; every eighth line
  # gains half-width katakana with voicing marks.
  perl -pe 'BEGIN { binmode STDIN; binmode STDOUT }
    s/\r\n\z/ \xB6\xDE\xB7\xDE\xCA\xDF\xCE\xDF\xB1\xB2\xB3\r\n/ if $. % 8 == 0' \
    <"$base.sks" >"$base.sjis"
}

main_bytes=$((megabytes * 1000 * 1000))
make_ks "$main_bytes" "$work/main.ks"
make_forms "$work/main.ks"
make_ks 32768 "$work/small.ks"
make_forms "$work/small.ks"
for mb in $scaling; do
  make_ks $((mb * 1000 * 1000)) "$work/scale$mb.ks"
  make_forms "$work/scale$mb.ks"
done

# ---- roads ----------------------------------------------------------------------------------

# A road: its input form, the filter's arguments, the normaliser of every output (a command
# from standard input to standard output; "cat" when outputs are compared byte for byte), and
# its peers as "label<TAB>command" lines, each command reading standard input.
declare -A form args normaliser peers
python_codec() {
  echo "python3 -c 'import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode(\"$1\").encode(\"$2\"))'"
}
add_peer() { installed "$3" && peers[$1]+="$2"$'\t'"$4"$'\n' || true; }

road_names=(ks-to-iso iso-to-ks ks-to-shift-ks shift-ks-to-ks ks-to-utf8 utf8-to-ks
            from-utf8-to-ks ks-to-utf8-pipe iso-to-ks-pipe qp 7bit eudora nifty shift-jis
            detect-iso detect-ks)

# The filter writes a CR LF after the designator, on a line of its own, which the decoders read
# as text; it is dropped before the texts are compared.
form[ks-to-iso]=ks; args[ks-to-iso]="--to iso-2022-kr"
normaliser[ks-to-iso]="perl -0777 -pe 'BEGIN { binmode STDIN; binmode STDOUT } s/\\A\\x1B\\\$\\)C\\r\\n/\\x1B\\\$)C/' | iconv -f ISO-2022-KR -t EUC-KR"
add_peer ks-to-iso iconv iconv "iconv -f EUC-KR -t ISO-2022-KR"
# ICU's EUC-KR stops at the wave dash (A2 A6, which its ISO-2022-KR reads as U+301C); its
# ibm-949 takes it, as real mail needs, both ways.
add_peer ks-to-iso uconv uconv "uconv -f ibm-949 -t ISO-2022-KR"
add_peer ks-to-iso python python3 "$(python_codec euc_kr iso2022_kr)"

form[iso-to-ks]=iso; args[iso-to-ks]="--to ks"; normaliser[iso-to-ks]=cat
add_peer iso-to-ks iconv iconv "iconv -f ISO-2022-KR -t EUC-KR"
add_peer iso-to-ks uconv uconv "uconv -f ISO-2022-KR -t ibm-949"
add_peer iso-to-ks python python3 "$(python_codec iso2022_kr euc_kr)"

form[ks-to-shift-ks]=ks; args[ks-to-shift-ks]="--to shift-ks"; normaliser[ks-to-shift-ks]=cat
# Without --no-cp932, nkf moves the hanja of rows F9-FC to Windows' extension pairs; without
# -m0 it decodes the headers' encoded words.
add_peer ks-to-shift-ks "nkf -E -s" nkf "nkf -E -s --no-cp932 -m0"

form[shift-ks-to-ks]=sks; args[shift-ks-to-ks]="--to ks"; normaliser[shift-ks-to-ks]=cat
add_peer shift-ks-to-ks "nkf -S -e" nkf "nkf -S -e --no-cp932 -m0"

form[ks-to-utf8]=ks; args[ks-to-utf8]="--to utf-8"; normaliser[ks-to-utf8]=cat
add_peer ks-to-utf8 iconv iconv "iconv -f EUC-KR -t UTF-8"
add_peer ks-to-utf8 uconv uconv "uconv -f EUC-KR -t UTF-8"
add_peer ks-to-utf8 python python3 "$(python_codec euc_kr utf-8)"

# UTF-8 mail through the road, and --from utf-8. ICU's ibm-949 stops at the middle dot (U+00B7),
# which its EUC-KR takes.
form[utf8-to-ks]=utf8; args[utf8-to-ks]="--to ks"; normaliser[utf8-to-ks]=cat
add_peer utf8-to-ks iconv iconv "iconv -f UTF-8 -t EUC-KR"
add_peer utf8-to-ks uconv uconv "uconv -f UTF-8 -t EUC-KR"
add_peer utf8-to-ks python python3 "$(python_codec utf-8 euc_kr)"
form[from-utf8-to-ks]=utf8; args[from-utf8-to-ks]="--from utf-8 --to ks"
normaliser[from-utf8-to-ks]=cat
add_peer from-utf8-to-ks uconv uconv "uconv -f UTF-8 -t EUC-KR"

# The same jobs with the input from a pipe.
form[ks-to-utf8-pipe]=ks; args[ks-to-utf8-pipe]="--to utf-8"; normaliser[ks-to-utf8-pipe]=cat
add_peer ks-to-utf8-pipe iconv iconv "iconv -f EUC-KR -t UTF-8"
form[iso-to-ks-pipe]=iso; args[iso-to-ks-pipe]="--to ks"; normaliser[iso-to-ks-pipe]=cat
add_peer iso-to-ks-pipe iconv iconv "iconv -f ISO-2022-KR -t EUC-KR"

# Perl's decoder writes LF for CR LF; the texts are compared without CR.
form[qp]=qp; args[qp]="--mode qp --to ks"; normaliser[qp]="tr -d '\\r'"
add_peer qp "python quopri" python3 \
  "python3 -c 'import sys, quopri; sys.stdout.buffer.write(quopri.decodestring(sys.stdin.buffer.read()))'"
add_peer qp "perl MIME::QuotedPrint" perl \
  "perl -MMIME::QuotedPrint -0777 -e 'binmode STDIN; binmode STDOUT; print decode_qp(<STDIN>)'"

form[7bit]=7bit; args[7bit]="--mode 7bit --to ks"; normaliser[7bit]=cat
form[eudora]=eudora; args[eudora]="--mode eudora --to ks"; normaliser[eudora]=cat
form[nifty]=ks; args[nifty]="--mode nifty --to ks"; normaliser[nifty]=cat
form[shift-jis]=sjis; args[shift-jis]="--mode shift-jis --conv-dat $build/bin/conv.dat --to shift-ks"; normaliser[shift-jis]=cat

# The answers differ in their names; each must name a Korean code.
form[detect-iso]=iso; args[detect-iso]="--detect"
normaliser[detect-iso]="sed -e 's/^\\(ks\\|EUC-KR\\|ISO-2022-KR\\|UHC\\|CP949\\)\$/korean/'"
add_peer detect-iso uchardet uchardet "uchardet"
form[detect-ks]=ks; args[detect-ks]="--detect"; normaliser[detect-ks]=${normaliser[detect-iso]}
add_peer detect-ks uchardet uchardet "uchardet"

if [ -n "${ROADS:-}" ]; then read -ra road_names <<<"$ROADS"; fi

# The programs of a road as "label<TAB>command" lines: the filter first, then the reference
# build, then the peers, then cat, the limit (a --detect road writes almost nothing: no cat).
programs_of() {
  local road=$1
  printf 'tavelnor-convert\t%s %s\n' "$filter" "${args[$road]}"
  [ -z "$reference" ] || printf 'reference\t%s %s\n' "$reference" "${args[$road]}"
  printf '%s' "${peers[$road]:-}"
  [[ $road == detect-* ]] || printf 'cat\tcat\n'
}

# ---- measuring ------------------------------------------------------------------------------

results="$work/results.tsv"  # road size program sink run nanoseconds peak-kB
: >"$results"
sink_dir=${SINK_DIR:-/dev/shm}
sink_file=$(mktemp -p "$sink_dir" compare-peers.XXXXXX)
trap 'rm -f "$sink_file"; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

# Runs `command` `repeat` times on `input` (from a pipe when the road's name says so), writing to
# `sink` ("null" for /dev/null, "file" for a file on tmpfs, emptied before each run); appends the
# wall time and the peak memory of one run. The first run of each program, untimed, writes the
# output that is checked to `output`.
measure() {
  local road=$1 size=$2 label=$3 command=$4 input=$5 output=$6 run=$7 repeat=$8 sink=$9
  local feed="<\"$input\"" target=/dev/null
  [[ $road == *-pipe ]] && feed="< <(cat \"$input\")"
  [ "$sink" = file ] && target=$sink_file
  if [ "$run" -eq 1 ] && [ "$sink" = null ] && [ "$label" != cat ]; then
    eval "$command $feed >\"$output\" 2>>\"$work/stderr\"" ||
      { echo "$0: $label failed on $road" >&2; exit 1; }
  fi
  local start end elapsed=0
  if [ "$repeat" -eq 1 ]; then
    rm -f "$sink_file"
    start=$(date +%s%N)
    eval "/usr/bin/time -f %M -o \"$work/peak\" $command $feed >\"$target\" 2>>\"$work/stderr\"" ||
      { echo "$0: $label failed on $road" >&2; exit 1; }
    end=$(date +%s%N)
    elapsed=$((end - start))
  else
    # Many short runs are timed without the memory probe, which costs about a start each.
    for ((i = 0; i < repeat; ++i)); do
      rm -f "$sink_file"
      start=$(date +%s%N)
      eval "$command $feed >\"$target\" 2>>\"$work/stderr\"" ||
        { echo "$0: $label failed on $road" >&2; exit 1; }
      end=$(date +%s%N)
      elapsed=$((elapsed + end - start))
    done
    eval "/usr/bin/time -f %M -o \"$work/peak\" $command $feed >/dev/null 2>>\"$work/stderr\""
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$road" "$size" "$label" "$sink" "$run" \
    $((elapsed / repeat)) "$(cat "$work/peak")" >>"$results"
}

checks="$work/checks.tsv"  # road size program verdict
: >"$checks"

# Whether each program's output, normalised, is what the filter's is.
check_outputs() {
  local road=$1 size=$2
  eval "${normaliser[$road]}" <"$work/out.$road.$size.0" >"$work/norm.filter" || true
  local index=0
  while IFS=$'\t' read -r label _; do
    local verdict=same
    if [ "$label" = cat ]; then
      verdict=-
    elif [ "$index" -gt 0 ]; then
      eval "${normaliser[$road]}" <"$work/out.$road.$size.$index" >"$work/norm.peer" 2>/dev/null ||
        verdict=differs
      cmp -s "$work/norm.filter" "$work/norm.peer" || verdict=differs
    fi
    printf '%s\t%s\t%s\t%s\n' "$road" "$size" "$label" "$verdict" >>"$checks"
    index=$((index + 1))
  done < <(programs_of "$road")
}

# One round of every program of every road, each to /dev/null and then into the file.
run_round() {
  local size=$1 prefix=$2 repeat=$3 run=$4 only_filter=$5
  for road in "${road_names[@]}"; do
    local index=0
    while IFS=$'\t' read -r label command; do
      [ "$only_filter" = 0 ] || [ "$index" -eq 0 ] || break
      for sink in null file; do
        measure "$road" "$size" "$label" "$command" "$work/$prefix.${form[$road]}" \
          "$work/out.$road.$size.$index" "$run" "$repeat" "$sink"
      done
      index=$((index + 1))
    done < <(programs_of "$road")
  done
}

# The widest spread of a size's rows: the largest (median - best) / median, in percent.
widest_spread() {
  awk -F'\t' -v size="$1" '
    $2 == size { key = $1 SUBSEP $3 SUBSEP $4; n = ++count[key]; t[key, n] = $6 }
    END {
      widest = 0
      for (key in count) {
        n = count[key]
        for (i = 1; i <= n; ++i) s[i] = t[key, i]
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (s[j] < s[i]) { x = s[i]; s[i] = s[j]; s[j] = x }
        med = n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
        if (med > 0 && (med - s[1]) / med * 100 > widest) widest = (med - s[1]) / med * 100
      }
      printf "%.0f\n", widest
    }' "$results"
}

# Every program of every road, interleaved: round 1 of each, then round 2 of each, and so on;
# for the main size, more rounds while a row's median is further than SPREAD percent from its
# best.
run_size() {
  local size=$1 prefix=$2 repeat=$3 road_runs=$4 only_filter=$5 adaptive=$6
  local run=1
  for ((; run <= road_runs; ++run)); do run_round "$size" "$prefix" "$repeat" "$run" "$only_filter"; done
  if [ "$adaptive" = 1 ]; then
    while [ "$run" -le "${MAX_RUNS:-15}" ] && [ "$(widest_spread "$size")" -gt "${SPREAD:-10}" ]; do
      run_round "$size" "$prefix" "$repeat" "$run" "$only_filter"
      run=$((run + 1))
    done
  fi
  echo "$((run - 1))" >"$work/rounds.$size"
  [ "$only_filter" = 1 ] || for road in "${road_names[@]}"; do check_outputs "$road" "$size"; done
}

run_size "${megabytes}MB" main 1 "$runs" 0 1
run_size 32KB small 20 "$runs" 0 0
for mb in $scaling; do run_size "${mb}MB" "scale$mb" 1 3 1 0; done

# Start-up on an empty standard input, 200 starts a run.
: >"$work/empty"
for ((run = 1; run <= runs; ++run)); do
  measure empty 0 tavelnor-convert "$filter --to utf-8" "$work/empty" "$work/out.empty" "$run" 200 null
  [ -z "$reference" ] ||
    measure empty 0 reference "$reference --to utf-8" "$work/empty" "$work/out.empty" "$run" 200 null
  installed iconv &&
    measure empty 0 iconv "iconv -f EUC-KR -t UTF-8" "$work/empty" "$work/out.empty" "$run" 200 null
done

# ---- the table ------------------------------------------------------------------------------

sizes_file="$work/sizes.tsv"  # road size input-bytes output-bytes (the filter's output)
: >"$sizes_file"
for road in "${road_names[@]}"; do
  for pair in "${megabytes}MB:main" "32KB:small"; do
    size=${pair%%:*} prefix=${pair#*:}
    printf '%s\t%s\t%s\t%s\n' "$road" "$size" "$(stat -c %s "$work/$prefix.${form[$road]}")" \
      "$(stat -c %s "$work/out.$road.$size.0")" >>"$sizes_file"
  done
  for mb in $scaling; do
    printf '%s\t%s\t%s\t0\n' "$road" "${mb}MB" "$(stat -c %s "$work/scale$mb.${form[$road]}")" \
      >>"$sizes_file"
  done
done

awk -F'\t' -v main="${megabytes}MB" -v scaling="$scaling" '
  function median(list, count,    sorted, i, j, t) {
    for (i = 1; i <= count; ++i) sorted[i] = list[i]
    for (i = 1; i <= count; ++i) for (j = i + 1; j <= count; ++j)
      if (sorted[j] < sorted[i]) { t = sorted[i]; sorted[i] = sorted[j]; sorted[j] = t }
    return count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
  }
  # Best and median of the per-round ratios of program `key` to `base` (time over time).
  function ratios(key, base,    r, m, list, best) {
    m = 0
    for (r = 1; r <= maxrun; ++r) if ((key, r) in byrun && (base, r) in byrun)
      list[++m] = byrun[key, r] / byrun[base, r]
    if (m == 0) return "-"
    best = 0
    for (r = 1; r <= m; ++r) if (list[r] > best) best = list[r]
    return sprintf("%.2fx/%.2fx", best, median(list, m))
  }
  FILENAME ~ /sizes/ { input[$1, $2] = $3; output[$1, $2] = $4; next }
  FILENAME ~ /checks/ { verdict[$1, $2, $3] = $4; next }
  {
    key = $1 SUBSEP $2 SUBSEP $3 SUBSEP $4
    if (!(key in count)) { order[++programs] = key }
    n = ++count[key]; ns[key, n] = $6; byrun[key, $5] = $6
    if ($5 > maxrun) maxrun = $5
    if (!(key in best) || $6 < best[key]) best[key] = $6
    if (!(key in peak) || $7 > peak[key]) peak[key] = $7
  }
  END {
    printf "%-16s %-6s %-22s %-4s %9s %9s %7s %14s %14s %9s %7s %s\n", "road", "size", "program",
           "sink", "best ms", "median ms", "MB/s", "lead best/med", "of cat b/med", "peak MiB",
           "bound", "output"
    for (p = 1; p <= programs; ++p) {
      split(order[p], k, SUBSEP); road = k[1]; size = k[2]; prog = k[3]; sink = k[4]
      if (size != main && size != "32KB" && road != "empty") continue
      key = order[p]; mine = road SUBSEP size SUBSEP "tavelnor-convert" SUBSEP sink
      limit_key = road SUBSEP size SUBSEP "cat" SUBSEP sink
      for (i = 1; i <= count[key]; ++i) list[i] = ns[key, i]
      med = median(list, count[key])
      lead = prog == "tavelnor-convert" || prog == "cat" ? "" : ratios(key, mine)
      # The share of cat'"'"'s speed: cat'"'"'s time over this program'"'"'s, round by round.
      of_cat = prog == "cat" || !(limit_key in count) ? "" : ratios(limit_key, key)
      rate = road == "empty" ? "-" : sprintf("%.0f", input[road, size] / (med / 1e3))
      bound = "-"
      if (prog == "tavelnor-convert" && road != "empty") {
        limit = (input[road, size] + output[road, size]) / 1024 + 16384
        bound = peak[key] <= limit ? "within" : "OVER"
      }
      v = (road SUBSEP size SUBSEP prog) in verdict ? verdict[road, size, prog] : "-"
      printf "%-16s %-6s %-22s %-4s %9.2f %9.2f %7s %14s %14s %9.1f %7s %s\n", road, size, prog,
             sink, best[key] / 1e6, med / 1e6, rate, lead, of_cat, peak[key] / 1024, bound, v
    }
    if (scaling == "") exit
    printf "\nthe filter alone, to /dev/null, best of 3: MB/s by input size (flat or rising)\n"
    printf "%-16s", "road"; n = split(scaling, mbs, " ")
    for (i = 1; i <= n; ++i) printf " %9s", mbs[i] " MB"
    printf "\n"
    for (p = 1; p <= programs; ++p) {
      split(order[p], k, SUBSEP)
      if (k[2] != main || k[3] != "tavelnor-convert" || k[4] != "null" || k[1] == "empty") continue
      printf "%-16s", k[1]
      for (i = 1; i <= n; ++i) {
        key = k[1] SUBSEP mbs[i] "MB" SUBSEP "tavelnor-convert" SUBSEP "null"
        printf " %9.0f", input[k[1], mbs[i] "MB"] / (best[key] / 1e3)
      }
      printf "\n"
    }
  }' "$sizes_file" "$checks" "$results"
printf '\nrounds: %s interleaved at %s (median within %s%% of best, or %s rounds); MB/s: input MB over the median time\n' \
  "$(cat "$work/rounds.${megabytes}MB")" "${megabytes}MB" "${SPREAD:-10}" "${MAX_RUNS:-15}"
printf '32KB rows: 20 processes a round, times per process; empty: 200 starts; sink: null = /dev/null, file = a file on tmpfs\n'
