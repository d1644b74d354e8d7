#!/usr/bin/env bash
# Sits whole papers with the keyboard alone: the exam runs on the sample banks under a virtual X
# server of its own, and xdotool types into its window as a candidate would, with no pointer at
# all. Every question is answered by its keys, the paper is handed in and reviewed, and a new one
# is drawn; what the window shows, and the answers the records store keeps, are checked at each
# stage.
#
#   scripts/keyboard-exam.sh [BIN_DIR]
#
# BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/bin}")"
# Seconds for the window to take a key and paint what follows. The sanitizer build paints several
# times slower than the Release build.
step="${KEYBOARD_STEP:-0.3}"
# Seconds to wait for a window to appear.
patience="${KEYBOARD_PATIENCE:-120}"

name=keyboard-exam
# shellcheck source=scripts/xvfb-exam.sh
source "$root/scripts/xvfb-exam.sh"
command -v sqlite3 >/dev/null || { echo "$name: sqlite3 is missing (scripts/install-deps.sh --test)" >&2; exit 2; }

# The keys that answer every question of the paper of BANK. Every fifth question is answered
# wrong, so that the review has both verdicts to show. Single choices go by letter and by digit in
# turn; a multiple choice ticks its boxes one key each, then Right moves on.
answer_keys() {
  awk -F'\t' '
    function letter(k) { return substr("abcd", k, 1) }
    {
      wrong = $1 % 5 == 0
      if ($3 == 0) {
        yes = ($4 == 1) != wrong
        print yes ? "y" : "n"
      } else if ($3 == 1) {
        k = wrong ? $4 % 4 + 1 : $4
        print $1 % 2 ? letter(k) : k
      } else {
        ticks = wrong ? substr($4, 1, 1) : $4
        for (i = 1; i <= length(ticks); ++i) print letter(substr(ticks, i, 1))
        print "Right"
      }
    }' "$work/$1/paper"
}

# The place of the jump box.
jump_box="40x24+528+344"

# The answer the records store keeps for question N of the paper being answered, and the question
# on show: "ANSWER CURRENT".
saved_answer() {
  sqlite3 -readonly "$records_home/theory-exam/records.sqlite" \
    "SELECT json_extract(answers, '\$[' || ($1 - 1) || ']') || ' ' || current
     FROM papers_in_progress ORDER BY saved_at DESC LIMIT 1"
}

# A jump by the box followed by an answer letter answers the question jumped to, and Home leaves
# the focus on question 1's first option, where Space ticks it. With auto-advance on, each answer
# moves on to the next question.
jump_and_home() {
  local bank="$1" target saved digits
  target="$(awk -F'\t' '$3 == 1 { print $1; exit }' "$work/$bank/paper")"
  awk -F'\t' '$1 == 1 && $3 != 0 { exit 1 }' "$work/$bank/paper" || fail "$bank: question 1 is no judgement"
  tab_to "$jump_box"
  mapfile -t digits < <(grep -o . <<<"$target")
  keys "${digits[@]}" b
  sleep 1
  saved="$(saved_answer "$target")"
  [ "$saved" = "2 $((target + 1))" ] ||
    fail "$bank: after typing ${target}b into the jump box, question $target has answer and question on show $saved, not 2 $((target + 1))"
  keys Home space
  sleep 1
  saved="$(saved_answer 1)"
  [ "$saved" = "1 2" ] || fail "$bank: after Home and Space, question 1 has answer and question on show $saved, not 1 2"
  echo "$name: $bank: ${target}b in the jump box answered question $target; Home and Space answered question 1"
  keys Home
}

# Sits the paper of BANK from the first question to a new paper.
sit() {
  local bank="$1" colours green red result
  records_home="$work/records-$bank"
  start_exam "$bank"
  xdotool windowfocus --sync "$window"
  read -r green red <<<"$(verdict_colours)"
  ((green == 0 && red == 0)) || fail "$bank: the cards show verdicts before any answer ($green green, $red red pixels)"
  jump_and_home "$bank"

  mapfile -t answers < <(answer_keys "$bank")
  keys "${answers[@]}"
  keys End Left Home Right Home
  press_button
  result="$(window_called "信息：")"
  xdotool windowfocus --sync "$result"
  keys Return
  xdotool search --onlyvisible --name '^信息：$' >/dev/null && fail "$bank: the result box stayed after Return"
  xdotool windowfocus --sync "$window"
  keys Right End Left Home
  sleep 1
  colours="$(verdict_colours)"
  read -r green red <<<"$colours"
  ((green > 0 && red > 0)) || fail "$bank: after handing in, the cards show $green green and $red red pixels"
  echo "$name: $bank handed in: $green green and $red red card pixels"

  press_button
  sleep 1
  read -r green red <<<"$(verdict_colours)"
  ((green == 0 && red == 0)) || fail "$bank: the new paper's cards still show verdicts ($green green, $red red pixels)"
  echo "$name: $bank renewed: no verdict colours left"
  stop_exam
}

lay_out_bank km4
lay_out_bank km1
start_xvfb
sit km4
sit km1
