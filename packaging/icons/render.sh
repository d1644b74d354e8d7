#!/usr/bin/env bash
# Renders the icon's PNG sizes from theory-exam.svg: Chromium draws it at 256 pixels (ImageMagick
# here has no SVG reader), ImageMagick scales that down. The PNGs are committed; run this again
# after changing the drawing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --default-background-color=00000000 \
  --window-size=256,256 --screenshot="$work/256.png" "file://$here/theory-exam.svg" 2>/dev/null
for size in 48 128 256; do
  convert "$work/256.png" -resize "${size}x${size}" -strip "PNG32:$here/theory-exam-$size.png"
done
