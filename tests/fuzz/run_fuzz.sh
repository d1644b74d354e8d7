#!/bin/sh
# Runs fuzz-bank of the clang build in THEORY_FUZZ_DIR for a bounded time on a scratch copy of
# its seed corpus; any crash, leak or timeout fails. Without a fuzz build the test is skipped.
# usage: run_fuzz.sh SECONDS
set -eu
seconds=$1
fuzzer="${THEORY_FUZZ_DIR:-}/bin/fuzz-bank"
corpus="${THEORY_FUZZ_DIR:-}/tests/fuzz/corpus"
if [ -z "${THEORY_FUZZ_DIR:-}" ] || [ ! -x "$fuzzer" ] || [ ! -d "$corpus" ]; then
  echo "no fuzz build (THEORY_FUZZ_DIR=${THEORY_FUZZ_DIR:-}): skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
"$fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$corpus"
