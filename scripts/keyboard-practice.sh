#!/usr/bin/env bash
# Practises with the keyboard alone, as a candidate would: the practice window runs on the km1
# sample under a virtual X server of its own and xdotool types into it, with no pointer at all.
# Twenty questions are practised in order, every fourth answered wrong; the program is ended and
# started again, and goes on at question 21; the wrong ones are in the 错题本, and one answered
# right twice leaves it; a question starred in the exam's review is in 收藏. What happened is read
# back from the records file with sqlite3.
#
#   scripts/keyboard-practice.sh [BIN_DIR]
#
# BIN_DIR holds theory-exam, exam-bank and bank-import (default: build/bin).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "${1:-$root/build/bin}")"
step="${KEYBOARD_STEP:-0.3}"
patience="${KEYBOARD_PATIENCE:-120}"

name=keyboard-practice
# shellcheck source=scripts/xvfb-exam.sh
source "$root/scripts/xvfb-exam.sh"
command -v sqlite3 >/dev/null || { echo "$name: sqlite3 is missing (scripts/install-deps.sh --test)" >&2; exit 2; }

records_home="$work/records-data"
store="$records_home/theory-exam/records.sqlite"
query() { sqlite3 -readonly "$store" "$1"; }

# The id of question N of the practice order, as the bank laid out has it.
id_at() { awk -F'\t' -v n="$1" 'NR == n { print $1 }' "$work/km1/in-order"; }
answer_key() { practice_key km1 "$@"; }

lay_out_bank km1
practice_order km1
start_xvfb

echo "$name: practising questions 1 to 20 in order, every fourth wrong"
start_practice km1
# The list of modes has the focus on 顺序练习: Enter goes on where practice stopped (question 1).
keys Return
for n in $(seq 1 20); do
  wrong=$((n % 4 == 0 ? 1 : 0))
  keys "$(answer_key "$n" "$wrong")" Right
done
[ "$(query "SELECT count(*) FROM practice_stats")" -eq 20 ] || fail "$(query "SELECT count(*) FROM practice_stats") questions practised, not 20"
[ "$(query "SELECT sum(times_wrong) FROM practice_stats")" -eq 5 ] || fail "not 5 wrong answers"
[ "$(query "SELECT count(*) FROM book")" -eq 5 ] || fail "the book holds $(query "SELECT count(*) FROM book") questions, not 5"
stop_exam

echo "$name: started again, it goes on at question 21"
start_practice km1
keys Return "$(answer_key 21 0)"
[ "$(query "SELECT count(*) FROM practice_stats WHERE question = $(id_at 21)")" -eq 1 ] ||
  fail "the first answer after starting again was not to question 21"
[ "$(query "SELECT count(*) FROM practice_stats")" -eq 21 ] || fail "the answer went to another question than 21"

echo "$name: the first wrong one, answered right twice, leaves the book"
first_wrong="$(id_at 4)"
# Esc: back to the start page, its list on 顺序练习; three down is 错题本.
keys Escape Down Down Down Return "$(answer_key 4 0)"
[ "$(query "SELECT right_streak FROM book WHERE question = $first_wrong")" = 1 ] || fail "the book's first question was not answered right"
keys Escape Return "$(answer_key 4 0)"
[ "$(query "SELECT count(*) FROM book WHERE question = $first_wrong")" -eq 0 ] || fail "question 4 is still in the book"
[ "$(query "SELECT count(*) FROM book")" -eq 4 ] || fail "the book holds $(query "SELECT count(*) FROM book"), not 4"
stop_exam

echo "$name: a question starred in the exam's review is in 收藏"
start_exam km1
xdotool windowfocus --sync "$window"
# 交卷 is reached by Tab from the first option: through the answer buttons and the navigation.
star_id="$(awk -F'\t' 'NR == 1 { print $2 }' "$work/km1/paper")"
star_key="$(awk -F'\t' 'NR == 1 { print $3 == 0 ? ($4 == 1 ? "y" : "n") : substr("abcd", $4, 1) }' "$work/km1/paper")"
tries=0
until xdotool search --onlyvisible --name '^(信息：|确认)' >/dev/null 2>&1; do
  keys Tab space
  [ "$((++tries))" -lt 60 ] || fail "Tab never reached 交卷"
done
result="$(xdotool search --onlyvisible --name '^(信息：|确认)' | head -n 1)"
xdotool windowfocus --sync "$result"
keys Return
xdotool windowfocus --sync "$window"
keys Home S
[ "$(query "SELECT count(*) FROM favourites WHERE question = $star_id")" -eq 1 ] || fail "S in review starred nothing"
stop_exam
start_practice km1
keys Down Down Down Down Return "$star_key"
[ "$(query "SELECT count(*) FROM practice_stats WHERE question = $star_id")" -eq 1 ] ||
  fail "收藏 did not practise the question starred in review"
echo "$name: passed"
