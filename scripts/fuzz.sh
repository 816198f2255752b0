#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the fuzz targets with clang's libFuzzer and runs each for a bounded time.
#   scripts/fuzz.sh            20 seconds per target (the test command's run)
#   scripts/fuzz.sh 600        longer, on demand
#   scripts/fuzz.sh 600 keep   also adds the new inputs it found to the corpora in fuzz/corpus
# A crash leaves its input in build-fuzz/ (crash-*), which the target replays when given it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
keep=${2:-}
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build build-fuzz -j "$(nproc)"
for target in reply prefs driver_line progress_store; do
  work=build-fuzz/corpus-$target
  rm -rf "$work" && mkdir -p "$work"
  echo "fuzzing $target for ${seconds}s"
  # New inputs go to the scratch corpus; the stored corpus seeds it.
  (cd build-fuzz && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "./fuzz_$target" -max_total_time="$seconds" \
      -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      "corpus-$target" "../fuzz/corpus/$target" 2>"fuzz-$target.log") || {
    tail -50 "build-fuzz/fuzz-$target.log"; echo "fuzz target $target failed"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::new_units_added" "build-fuzz/fuzz-$target.log" | sed "s/^/  $target /"
  if [ "$keep" = keep ]; then
    (cd build-fuzz && "./fuzz_$target" -merge=1 "../fuzz/corpus/$target" "corpus-$target" 2>/dev/null)
  fi
done
