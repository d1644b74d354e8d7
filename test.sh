#!/usr/bin/env bash
# Sets up what is missing, builds everything with the sanitizers on, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --test
(cd tests/node && { [ -d node_modules/mdb-reader ] || npm ci --no-audit --no-fund --loglevel=error; })

jobs="$(nproc)"
# The prefix /usr is the Debian package's, which a test makes from this build.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTHEORY_SANITIZE=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-test -j"$jobs"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHEORY_FUZZ=ON -DTHEORY_BUILD_UI=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz-bank bank-import exam-bank
# The programs as the package ships them: optimised and hardened, without the tests.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-release -j"$jobs"

export QT_QPA_PLATFORM=offscreen
export THEORY_FUZZ_DIR="$PWD/build-fuzz"
export THEORY_RELEASE_DIR="$PWD/build-release"
ctest --test-dir build-test --output-on-failure -j"$jobs"
