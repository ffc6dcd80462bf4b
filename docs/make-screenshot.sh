#!/usr/bin/env bash
# Makes docs/screenshot.png: the installed editor holding the sample KS Code mail, on a virtual
# X server with a window manager (which draws the caption), from fresh settings so the window
# has its default size.
#   docs/make-screenshot.sh [BUILD]   BUILD: a build folder (default build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
"$root/scripts/install-packages.sh" xvfb openbox x11-utils imagemagick

# The installed copy and its settings in a temporary folder; the sample in a mail folder of the
# home folder, as a user keeps mail, since the caption shows the document's path.
work=$(mktemp -d)
mail="$HOME/Mail"
sample="$mail/sample-mail-ks.txt"
[ ! -e "$sample" ] || { echo "$sample is there already; it is left alone" >&2; exit 1; }
made_mail=""
[ -d "$mail" ] || { mkdir -p "$mail"; made_mail=1; }
cp "$root/data/sample-mail-ks.txt" "$sample"
editor_pid=""
cleanup() {
  [ -z "$editor_pid" ] || kill "$editor_pid" 2>/dev/null || true
  [ -z "${wm_pid:-}" ] || kill "$wm_pid" 2>/dev/null || true
  [ -z "${server_pid:-}" ] || kill "$server_pid" 2>/dev/null || true
  rm -f "$sample"
  [ -z "$made_mail" ] || rmdir "$mail" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1000x600x24 -nolisten tcp &
server_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

openbox &
wm_pid=$!
sleep 1

XDG_CONFIG_HOME="$work/config" LANG=ja_JP.UTF-8 \
  "$work/prefix/bin/tavelnor" "$sample" &
editor_pid=$!

# The editor's top-level window, once it is mapped and drawn.
window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -tree | awk '/\("tavelnor" "Tavelnor"\)/ && !found {print $1; found = 1}')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the editor's window did not appear" >&2; exit 1; }
sleep 2

# The window manager's frame around it, with the caption: the ancestor just below the root.
root_window=$(xwininfo -root | awk '/Window id:/ {print $4}')
frame=$window
while parent=$(xwininfo -id "$frame" -children | awk '/Parent window id:/ {print $4}') &&
      [ "$parent" != "$root_window" ]; do
  frame=$parent
done

import -window root -crop "$(xwininfo -id "$frame" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
       /Width/ {w=$2} /Height/ {h=$2} END {print w "x" h "+" x "+" y}')" \
  +repage "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
