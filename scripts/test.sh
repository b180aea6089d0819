#!/usr/bin/env bash
# Installs what is needed, configures, builds and runs the whole test suite.
#   scripts/test.sh            in build/, the folder and flags the main job uses
#   scripts/test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --tsan     ThreadSanitizer build in build-tsan/ of the thread tests only:
#                              every test whose name matches $thread_tests, built from the
#                              targets that hold them
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/build-config.sh

build=$build_dir
extra=()
targets=()
select=()
thread_tests='Thread|Concurrency|Alongside'
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  extra=(-DTDL_SANITIZE=ON -DTDL_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
elif [ "${1:-}" = "--tsan" ]; then
  build=build-tsan
  extra=(-DTDL_TSAN=ON -DTDL_BUILD_BENCH=OFF)
  targets=(--target core_tests graphics_tests editor_tests vst3_plugin_test vst3_editor_test)
  select=(-R "$thread_tests")
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
fi
configure_build "$build" "${extra[@]}"
cmake --build "$build" -j "$build_jobs" "${targets[@]}"
ctest --test-dir "$build" --no-tests=error --output-on-failure --timeout "$test_timeout" -j "$build_jobs" "${select[@]}"
