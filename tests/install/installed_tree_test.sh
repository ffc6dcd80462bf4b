#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a user would: the installed files,
# the desktop entry and metadata under their validators (when present), the manual pages under
# man, the filter finding its table in the data folder and its mail module in its private
# folder, and the editor, run offscreen from a prefix it may not write, keeping its settings in
# the user's configuration folder.
#   installed_tree_test.sh BUILD SOURCE VERSION WITH_EDITOR(ON|OFF) MAIL_MODULE
# MAIL_MODULE is the filter's mail module, relative to the prefix.
set -uo pipefail

build=$1
source=$2
version=$3
with_editor=$4
mail_module=$5

work=$(mktemp -d)
prefix=$work/prefix
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_equal() {  # WHAT EXPECTED ACTUAL
  [ "$2" == "$3" ] || fail "$1: expected '$2', got '$3'"
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

# The files.
installed=(
  bin/tavelnor-convert
  "$mail_module"
  share/tavelnor/conv.dat
  share/man/man1/tavelnor-convert.1.gz
  share/bash-completion/completions/tavelnor-convert
  share/doc/tavelnor/copyright
  share/doc/tavelnor/changelog.gz
  share/lintian/overrides/tavelnor
)
if [ "$with_editor" == ON ]; then
  installed+=(
    bin/tavelnor
    share/tavelnor/tavelnor.hlp
    share/applications/tavelnor.desktop
    share/metainfo/org.example.tavelnor.metainfo.xml
    share/icons/hicolor/scalable/apps/tavelnor.svg
    share/man/man1/tavelnor.1.gz
  )
  for size in 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/tavelnor.png
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    expect_equal "size of $icon" "$size $size" \
      "$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3 * 256 + $4, $7 * 256 + $8}')"
  done
fi
for file in "${installed[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in bin/tavelnor-convert bin/tavelnor; do
  [ "$with_editor" == ON ] || [ "$program" != bin/tavelnor ] || continue
  [ -x "$prefix/$program" ] || fail "not executable: $program"
done
# A shared object is installed without the execute bits, which only programs need.
[ ! -x "$prefix/$mail_module" ] || fail "executable: $mail_module"

# The validators of the desktop, when this machine has them.
if [ "$with_editor" == ON ]; then
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/tavelnor.desktop" ||
      fail "desktop-file-validate"
  else
    echo "desktop-file-validate not installed: not checked"
  fi
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.example.tavelnor.metainfo.xml" \
      >"$work/appstream.txt" 2>&1 || { cat "$work/appstream.txt" >&2; fail "appstreamcli validate"; }
  else
    echo "appstreamcli not installed: not checked"
  fi
fi
if command -v man >/dev/null; then
  for page in "$prefix"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    expect_equal "warnings of man -l $page" "" "$warnings"
  done
else
  echo "man not installed: manual pages not checked"
fi

# Every option that the filter's --help lists is in its manual page and its completion.
completion=$prefix/share/bash-completion/completions/tavelnor-convert
bash -n "$completion" || fail "completion syntax"
options=$("$prefix/bin/tavelnor-convert" --help | grep -o -- '--[a-z0-9-]*' | sort -u)
[ -n "$options" ] || fail "tavelnor-convert --help lists no option"
if [ -f /usr/share/bash-completion/bash_completion ]; then
  completed=$(bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" &&
    COMP_WORDS=(tavelnor-convert --) COMP_CWORD=1 COMP_LINE="tavelnor-convert --" &&
    COMP_POINT=${#COMP_LINE} && { _tavelnor_convert tavelnor-convert -- tavelnor-convert
    printf "%s\n" "${COMPREPLY[@]}"; }' completion "$completion" | sort -u)
else
  completed=$(grep -o -- '--[a-z0-9-]*' "$completion" | sort -u)
fi
expect_equal "the options completed" "$options" "$completed"
if command -v man >/dev/null; then
  page=$(MANWIDTH=200 man -l "$prefix/share/man/man1/tavelnor-convert.1.gz" 2>/dev/null)
  for option in $options; do
    grep -qe "$option" <<<"$page" || fail "tavelnor-convert(1) does not describe $option"
  done
fi

# The installed filter reads the table from its data folder: the shift-jis conversion of a
# Japanese mail gives what the built filter gives with the table named, and fails once the
# installed table is gone.
sample=$source/data/sample-mail-sjis.txt
filter=$prefix/bin/tavelnor-convert
"$build/bin/tavelnor-convert" --mode shift-jis --conv-dat "$source/data/conv.dat" "$sample" \
  >"$work/expected.txt" 2>/dev/null || fail "the built filter on the sample mail"
"$filter" --mode shift-jis "$sample" >"$work/installed.txt" 2>"$work/filter.txt" ||
  fail "the installed filter: $(cat "$work/filter.txt")"
cmp -s "$work/expected.txt" "$work/installed.txt" || fail "the installed filter's output differs"
[ -s "$work/installed.txt" ] || fail "the installed filter wrote nothing"
expect_equal "tavelnor-convert --version" "tavelnor-convert $version" \
  "$("$filter" --version)"
mv "$prefix/share/tavelnor/conv.dat" "$work/conv.dat"
"$filter" --mode shift-jis "$sample" >/dev/null 2>&1
expect_equal "exit status without the installed table" 1 $?
mv "$work/conv.dat" "$prefix/share/tavelnor/conv.dat"

# The installed filter converts a mail message through its installed mail module, as the built
# one does, and says which module it cannot load once that is gone.
message=$source/tests/cli/mail/euc-kr-base64.eml
"$build/bin/tavelnor-convert" --mime --to utf-8 "$message" >"$work/expected.txt" 2>/dev/null ||
  fail "the built filter on the mail message"
"$filter" --mime --to utf-8 "$message" >"$work/installed.txt" 2>"$work/filter.txt" ||
  fail "the installed filter --mime: $(cat "$work/filter.txt")"
cmp -s "$work/expected.txt" "$work/installed.txt" || fail "the installed filter's message differs"
[ -s "$work/installed.txt" ] || fail "the installed filter wrote no message"
mv "$prefix/$mail_module" "$work/mail-module"
"$filter" --mime "$message" >"$work/installed.txt" 2>"$work/filter.txt"
expect_equal "exit status without the installed mail module" 1 $?
grep -qF "cannot load the mail module $prefix/$mail_module" "$work/filter.txt" ||
  fail "without the mail module: $(cat "$work/filter.txt")"
mv "$work/mail-module" "$prefix/$mail_module"

if [ "$with_editor" == ON ]; then
  editor=$prefix/bin/tavelnor
  no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
  expect_equal "tavelnor --version" "tavelnor $version" \
    "$("${no_display[@]}" "$editor" --version)"
  "${no_display[@]}" XDG_CONFIG_HOME="$work/config" "$editor" --help >"$work/help.txt" ||
    fail "tavelnor --help"
  grep -qF "$work/config/tavelnor/tavelnor.ini" "$work/help.txt" ||
    fail "tavelnor --help does not name the settings file: $(cat "$work/help.txt")"

  # No display at all, and one that is named but cannot be opened (a socket no server holds).
  for case in none unreachable; do
    display=()
    [ $case == unreachable ] && display=(DISPLAY=:nowhere)
    "${no_display[@]}" "${display[@]}" "$editor" >"$work/out.txt" 2>"$work/err.txt"
    expect_equal "exit status, display $case" 1 $?
    expect_equal "lines said, display $case" 1 "$(wc -l <"$work/err.txt")"
    grep -q "X11 or Wayland" "$work/err.txt" || fail "display $case: $(cat "$work/err.txt")"
  done

  # From a prefix no one may write (root writes all the same; the program must not try), with
  # XDG_CONFIG_HOME set, and without it under HOME. SIGTERM closes it as its close box does.
  chmod -R a-w "$prefix"
  for place in xdg home; do
    if [ $place == xdg ]; then
      settings=$work/config/tavelnor/tavelnor.ini
      environment=(XDG_CONFIG_HOME="$work/config" HOME="$work/elsewhere")
    else
      settings=$work/home/.config/tavelnor/tavelnor.ini
      environment=(-u XDG_CONFIG_HOME HOME="$work/home")
    fi
    env "${environment[@]}" QT_QPA_PLATFORM=offscreen "$editor" >"$work/editor.txt" 2>&1 &
    pid=$!
    # Until it takes SIGTERM itself (bit 15 of the caught signals), the signal would kill it.
    # Before the editor is started in it, the process is still this shell's child, which
    # catches SIGTERM for the EXIT trap: the bit counts once the process is the editor.
    for _ in $(seq 100); do
      caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" == tavelnor ] && [ -n "$caught" ] &&
        (( (16#$caught >> 14) & 1 )) && break
      sleep 0.1
    done
    kill -TERM "$pid"
    wait "$pid"
    expect_equal "$place: the editor's exit status after SIGTERM" 0 $?
    grep -q '^\[Tavelnor\]' "$settings" 2>/dev/null ||
      fail "$place: no settings in $settings; the editor said: $(cat "$work/editor.txt")"
  done
  [ ! -e "$prefix/bin/tavelnor.ini" ] || fail "settings written beside the installed program"
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the installed tree is complete and works"
