#!/bin/sh
# Seed corpus for fuzz-bank: banks written by exam-bank from the CSV folders in BANKS_DIR and an
# Access 97 bank from MAKE_JET3_SEED, with truncated and byte-flipped copies of each, so that the
# fuzzer starts on the formats' edges.
# usage: make_corpus.sh EXAM_BANK BANKS_DIR OUT_DIR MAKE_JET3_SEED
set -eu
exam_bank=$1
banks=$2
out=$3
make_jet3_seed=$4
rm -rf "$out"
mkdir -p "$out"

# Overwrites one byte of a file in place.
poke() { printf "\\$(printf '%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

# Truncated, version-changed and byte-flipped copies of OUT/NAME.mdb, whose pages are PAGE bytes.
variants() {
  name=$1
  page=$2
  mdb="$out/$name.mdb"
  size=$(wc -c <"$mdb")
  for cut in "$page" $((2 * page)) $((size / 2)) $((size - 1)); do
    head -c "$cut" "$mdb" >"$out/$name-cut-$cut.mdb"
  done
  cp "$mdb" "$out/$name-version.mdb"
  poke "$out/$name-version.mdb" 20 7
  # A fixed linear congruential sequence of offsets, so that the corpus is the same every build;
  # half of the copies are flipped anywhere, half in pages 1 and 2, where the catalog and the
  # first table definitions lie.
  state=12345
  for copy in 1 2 3 4 5 6 7 8; do
    cp "$mdb" "$out/$name-flip-$copy.mdb"
    for _ in 1 2 3 4; do
      state=$(((state * 1103515245 + 12345) % 2147483648))
      if [ "$copy" -le 4 ]; then offset=$((state % size)); else offset=$((page + state % (2 * page))); fi
      poke "$out/$name-flip-$copy.mdb" "$offset" $((state / 65536 % 256))
    done
  done
}

for dir in "$banks"/*/; do
  name=$(basename "$dir")
  "$exam_bank" build "$dir" "$out/$name.mdb"
  variants "$name" 4096
done
"$make_jet3_seed" "$out/jet3.mdb"
variants jet3 2048
