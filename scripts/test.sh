#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is missing, builds, and runs every test in one build made with AddressSanitizer
# and UndefinedBehaviorSanitizer; then a short run of each fuzz target.
#   scripts/test.sh            the sanitizer build (what CI runs)
#   scripts/test.sh release    also the suite in an optimised GCC build without sanitizers
# One build instead of two keeps the whole run within budget on a two-core machine. The sanitizer
# build uses clang, which with the shared precompiled headers compiles this code about three times
# faster than GCC; it is unoptimised and keeps line tables only (-g1) for sanitizer reports. The
# release build uses the default compiler (GCC), so both compilers' warnings stay clean.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
# Apps the tests make or start without a data directory of their own keep their data here, not in
# the preferences and progress of whoever runs the tests.
export XDG_DATA_HOME="$PWD/build-test-data"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORIN_SANITIZE=ON -DCMAKE_CXX_FLAGS=-Werror \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900

if [ "${1:-}" = release ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  cmake --build build -j "$jobs"
  ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
fi

# The browser build (from Debian's source packages, cached in build-web/deps/) and its tests in
# headless Chromium.
bash scripts/web.sh build
bash scripts/web.sh test

# Fuzz targets (libFuzzer), bounded; scripts/fuzz.sh SECONDS runs them longer.
bash scripts/fuzz.sh 30
