#!/usr/bin/env bash
# Sets up what is missing, builds the release programs, the import helper and the sample banks
# (not the tests and benchmarks), and starts the exam on the subject-one sample bank (./run.sh km4
# for the subject-four sample).
set -euo pipefail
cd "$(dirname "$0")"
subject="${1:-km1}"
case "$subject" in km1|km4) ;; *) echo "usage: ./run.sh [km1|km4]" >&2; exit 2 ;; esac

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [ ! -x build/bin/theory-exam ]; then
  echo "Built the tools and the sample banks in build/samples; the exam window is not built yet." >&2
  exit 0
fi
if [ "$subject" = km1 ]; then
  exec build/bin/theory-exam
fi
exec build/bin/theory-exam "build/samples/$subject"
