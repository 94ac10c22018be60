#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each over its seed corpus (fuzz/corpus/<name>): by default
# the corpus replayed and a fixed number of runs from a fixed seed; with SECONDS, that long each
# from fresh seeds. A crash, a sanitizer finding or a broken rule fails
# the run; the input is kept in build-fuzz/findings, to join the corpus with its mend.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
seconds="${1:-}"
build=build-fuzz
findings="$build/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitizer/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DRL_FUZZ=ON \
  -DRL_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
  -DBUILD_TESTING=OFF "${compiler_launcher[@]}" >/dev/null
cmake --build "$build" -j "$(job_count)" --target fuzzers >"$build/fuzzers-build.log" 2>&1 ||
  { tail -40 "$build/fuzzers-build.log"; exit 1; }
mkdir -p "$findings"

status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name="$(basename "$target")"
  seeds="fuzz/corpus/${name#fuzz_}"
  grown="$(mktemp -d)"  # what this run adds to the corpus; the tree keeps the seeds only
  # By default the corpus, then a fixed number of runs from a fixed seed. Their paths still differ
  # a little from run to run (the coverage a run sees hangs on Qt's hash seeds and the random
  # names of temporary files), so every corpus file must pass. With SECONDS, fresh seeds.
  limit=(-runs=20000 -seed=1)
  [ -n "$seconds" ] && limit=(-max_total_time="$seconds")
  log="$build/$name.log"
  if "$target" "${limit[@]}" -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$grown" "$seeds" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "Fuzzing $name: passed, $runs runs over $(ls "$seeds" | wc -l) seeds"
  else
    echo "Fuzzing $name: FAILED (input kept in $findings):"
    grep -E "ERROR|Broken|SUMMARY|runtime error|#[0-9]+ " "$log" | head -30 || true
    status=1
  fi
  rm -rf "$grown"
done
[ $status = 0 ] && echo "Fuzzing: passed"
exit $status
