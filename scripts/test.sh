#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build and once built
# with AddressSanitizer and UndefinedBehaviorSanitizer; then a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
# Line tables only (-g1): enough for backtraces and sanitizer reports, and the builds take a
# third less time than with full debug information.

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORIN_SANITIZE=ON -DQUORIN_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-Werror \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900

# Fuzz targets (libFuzzer), bounded; scripts/fuzz.sh SECONDS runs them longer.
bash scripts/fuzz.sh 30
