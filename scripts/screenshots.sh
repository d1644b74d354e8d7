#!/usr/bin/env bash
# Takes the pictures of the window that the READMEs and the AppStream metadata show: the exam runs
# on the sample banks under a virtual X server of its own and is driven with xdotool.
#
#   scripts/screenshots.sh [BIN_DIR [OUT_DIR]]
#
# BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin, the Release build);
# OUT_DIR receives km1-picture-question.png, km4-multiple-choice.png, review.png,
# practice-start.png, practice-wrong-answer.png and practice-night.png (default: docs/screenshots). Run it again whenever the window changes. Every run shows the same questions
# (scripts/xvfb-exam.sh says why).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/bin}")"
out="${2:-$root/docs/screenshots}"
# Seconds between two actions: time for the window to take a click and paint what follows. The
# sanitizer build paints several times slower than the Release build.
step="${SCREENSHOT_STEP:-0.3}"
# Seconds to wait for a window to appear.
patience="${SCREENSHOT_PATIENCE:-120}"

mkdir -p "$out"
out="$(realpath "$out")"

name=screenshots
# shellcheck source=scripts/xvfb-exam.sh
source "$root/scripts/xvfb-exam.sh"

# The number of the first question of TYPE (0 judgement, 1 single, 2 multiple choice) on the
# paper of BANK that has a picture.
first_picture_question() {
  awk -F, -v type="$2" '
    FNR == NR { if (FNR > 1 && $8 != "") pictured[$1] = 1; next }
    { split($0, f, "\t"); if (f[3] == type && (f[2] in pictured)) { print f[1]; exit } }
  ' "$work/$1/source/shiti.csv" "$work/$1/paper"
}

# The number of the first question of TYPE on the paper of BANK.
first_question() {
  awk -F'\t' -v type="$2" '$3 == type { print $1; exit }' "$work/$1/paper"
}

# A click at X,Y inside the window.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep "$step"
}

# The places of the controls, as the window's design lays them out.
click_judgement() { click $((16 + 90 * ($1 - 1) + 40)) 316; }  # 1 正确, 2 错误
click_letter() { click $((16 + 45 * ($1 - 1) + 17)) 316; }     # 1 A .. 4 D
click_option() { click 60 $((40 * $1 + 60 + 15)); }            # option 1 .. 4, radio or box
click_previous() { click 56 354; }
click_next() { click 146 354; }
click_submit() { click 750 356; }
click_card() {
  local row=$((($1 - 1) / 25 + 1)) column=$((($1 - 1) % 25 + 1))
  click $((16 + 31 * column - 25 + 14)) $((374 + 30 * row - 18 + 12))
}

# Saves the window as OUT/NAME.png, with the pointer outside it so that nothing is hovered.
capture() {
  xdotool mousemove 1000 760
  sleep 1
  import -window "$window" -depth 8 "$out/$1.png"
  echo "screenshots: $out/$1.png"
}

lay_out_bank km1
lay_out_bank km4
start_xvfb

# km1: a few questions answered, then a single-choice question with a picture, answered and come
# back to.
start_exam km1
for answer in 1 2 1 1 2 1; do click_judgement "$answer"; done
shown="$(first_picture_question km1 1)"
[ -n "$shown" ] || fail "the km1 paper has no single-choice question with a picture"
click_card "$shown"
click_option 2
click_previous
capture km1-picture-question
stop_exam

# km4: every judgement answered 正确 and every single choice A, then the first multiple-choice
# question with a picture gets two boxes ticked.
start_exam km4
for _ in $(seq 20); do click_judgement 1; done
for _ in $(seq 25); do click_letter 1; done
first="$(first_question km4 2)"
shown="$(first_picture_question km4 2)"
shown="${shown:-$first}"
[ -n "$shown" ] || fail "the km4 paper has no multiple-choice question"
click_card "$shown"
click_option 1
click_option 3
capture km4-multiple-choice

# The other multiple-choice questions get A and B, then the paper is handed in; review opens on
# the question above.
for number in $(seq "$first" 50); do
  [ "$number" = "$shown" ] && continue
  click_card "$number"
  click_letter 1
  click_letter 2
done
click_submit
result="$(window_called "信息：")"
timeout "$patience" xdotool windowfocus --sync "$result" key Return
sleep "$step"
click_card "$shown"
capture review
stop_exam

# Practice on km1, by keys: the first twelve questions in order, every third answered wrong, then
# the start page; then the first single-choice question with a picture and an explanation page,
# answered wrong.
records_home="$(mktemp -d "$work/practice-records.XXXXXX")"
# The explanation pages the build lays out beside the program's km1 sample, named by explainid,
# which the renumbered bank keeps.
[ -d "$bin/tiku" ] || fail "no explanation pages in $bin/tiku; build the sample banks first"
cp -r "$bin/tiku" "$work/km1/tiku"
start_practice km1
practice_order km1
xdotool key Return
sleep "$step"
for n in $(seq 1 12); do
  xdotool key "$(practice_key km1 "$n" $((n % 3 == 0 ? 1 : 0)))" Right
  sleep "$step"
done
xdotool key Escape
capture practice-start
pictured="$(awk -F'\t' '$2 == 1 && $4 == 1 { print NR; exit }' "$work/km1/in-order")"
[ -n "$pictured" ] || fail "km1 has no single choice with a picture"
xdotool key Return Home
for _ in $(seq 2 "$pictured"); do xdotool key Right; done
sleep "$step"
xdotool key "$(practice_key km1 "$pictured" 1)"
sleep 2
capture practice-wrong-answer
stop_exam

# The same question answered wrong again in 夜间模式, as the candidate's records keep it switched
# on.
python3 - "$records_home/theory-exam/records.sqlite" <<'PYTHON'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("INSERT OR REPLACE INTO settings VALUES('night_look', 1)")
PYTHON
start_practice km1
xdotool key Return Home
for _ in $(seq 2 "$pictured"); do xdotool key Right; done
sleep "$step"
xdotool key "$(practice_key km1 "$pictured" 1)"
sleep 2
capture practice-night
stop_exam
