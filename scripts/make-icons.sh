#!/usr/bin/env bash
# Renders the icon's PNG sizes from data/icons/tavelnor.svg; the PNGs are committed, so the
# build needs no SVG renderer. Run again after a change to the drawing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" librsvg2-bin

for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$root/data/icons/tavelnor.svg" \
    -o "$root/data/icons/tavelnor-$size.png"
done
