#!/usr/bin/env bash
# Opens one explanation page in headless Chromium as a reader's browser would, at a phone's
# window size: the rendered document must hold the page's explanation text, and the screenshot
# must show the page and its picture (a red stop sign, so the picture's address must lead from the
# page to the bank's picture folder).
# usage: render_in_chromium.sh PAGE.html EXPLANATIONS.csv WORK_DIR
set -euo pipefail
page=$(realpath "$1")
explanations=$2
work=$3
rm -rf "$work" && mkdir -p "$work"

id=$(basename "$page" .html)
text=$(awk -F, -v id="$id" 'NR > 1 && $1 == id { sub(/^[^,]*,/, ""); sub(/\r$/, ""); print; exit }' "$explanations")
[ -n "$text" ] || { echo "no explanation $id in $explanations" >&2; exit 1; }
case "$text" in \"*) echo "explanation $id is quoted; this check reads plain fields only" >&2; exit 1 ;; esac

chromium_run() {
  timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
    --user-data-dir="$work/profile" --window-size=390,844 "$@" "file://$page" 2>>"$work/chromium.log"
}
chromium_run --dump-dom >"$work/dom.html"
chromium_run --screenshot="$work/page.png" >/dev/null

fail=0
if ! grep -qF -- "$text" "$work/dom.html"; then
  echo "the rendered document lacks the explanation: $text" >&2
  fail=1
fi
size=$(identify -format '%w %h' "$work/page.png")
[ "$size" = "390 844" ] || { echo "screenshot is $size, not 390 844" >&2; fail=1; }
spread=$(convert "$work/page.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "screenshot looks blank (grey spread $spread)" >&2; fail=1; }
# Share of the screenshot in the stop sign's red.
red=$(convert "$work/page.png" -fuzz 10% -fill '#ff00ff' -opaque '#c8102e' -fuzz 0 -fill black +opaque '#ff00ff' \
  -fill white -opaque '#ff00ff' -colorspace Gray -format '%[fx:mean]' info:)
awk -v r="$red" 'BEGIN { exit !(r > 0.03) }' || { echo "the picture is missing (red share $red)" >&2; fail=1; }
echo "grey spread $spread; red share $red"
exit $fail
