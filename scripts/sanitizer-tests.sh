#!/usr/bin/env bash
# The program and its Linux tests built with sanitizers in a build folder of their own and run
# through CTest. A finding ends the test's process with an error and so fails the run.
#   scripts/sanitizer-tests.sh address   AddressSanitizer, LeakSanitizer and
#                                        UndefinedBehaviorSanitizer: the unit, window and
#                                        database tests (build-asan)
#   scripts/sanitizer-tests.sh thread    ThreadSanitizer: the tests whose work runs on threads
#                                        (build-tsan)
# What comes from inside Qt, fontconfig or the system libraries is suppressed in
# scripts/sanitizer/; everything with a frame of the project's own is reported.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
jobs="$(job_count)"
kind="${1:?address or thread}"
suppressions="$PWD/scripts/sanitizer"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Full stacks at every allocation: Qt is built without frame pointers, and the suppressions name
# Qt functions below the first frame.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$suppressions/leaks.supp:print_suppressions=0"
export TSAN_OPTIONS="suppressions=$suppressions/races.supp:halt_on_error=1:second_deadlock_stack=1:die_after_fork=0"

# Threads: the dashboard's polling, the tray's watch, the row loader (the queue, the SQL log) and
# its breaker, the browser sign-in's listener; the database fixture for those two.
threaded=(test_dashboard_polling test_tray test_courierbay_queue test_sql_performance_log
  test_browser_sign_in)

configure() { # folder sanitizers
  cmake -S . -B "$1" -G "Unix Makefiles" -DRL_SANITIZE="$2" -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "${compiler_launcher[@]}" >/dev/null
}

case "$kind" in
  address)
    configure build-asan address,undefined
    cmake --build build-asan -j "$jobs" >build-asan/build.log 2>&1 || { tail -40 build-asan/build.log; exit 1; }
    cd build-asan
    ctest_in_turn --output-on-failure -j "$(test_job_count)" -E '^layer_includes$'
    echo "AddressSanitizer and UndefinedBehaviorSanitizer run: passed"
    ;;
  thread)
    configure build-tsan thread
    cmake --build build-tsan -j "$jobs" --target "${threaded[@]}" connectionfile \
      >build-tsan/build.log 2>&1 || { tail -40 build-tsan/build.log; exit 1; }
    cd build-tsan
    pattern="$(IFS='|'; echo "${threaded[*]}")"
    # CTest adds the database servers the tests require (their fixtures).
    ctest_in_turn --output-on-failure -j "$(test_job_count)" -R "^($pattern)$"
    echo "ThreadSanitizer run: passed"
    ;;
  *) echo "usage: $0 address|thread" >&2; exit 2 ;;
esac
