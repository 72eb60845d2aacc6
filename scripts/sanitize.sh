#!/usr/bin/env bash
# The sanitizer runs, each in its own build folder with clang 14:
#   build-asan  AddressSanitizer + UndefinedBehaviorSanitizer: the unit tests, the concurrency
#               and (shortened) endurance tests, and a bounded run of each libFuzzer harness;
#   build-tsan  ThreadSanitizer: the concurrency test.
# Any sanitizer report fails the run. TESSALINE_FUZZ_SECONDS sets each fuzzer's time (60).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$root"
# These builds carry debug information, for which ccache also hashes the build folder unless told
# not to; without this, a clone in another folder (as CI makes) recompiles everything. Debug
# information may then name the folder of the clone that first compiled a file.
export CCACHE_NOHASHDIR=1

bash "$root/scripts/setup.sh" --sanitizers

asan="${TESSALINE_ASAN_BUILD_DIR:-$root/build-asan}"
tsan="${TESSALINE_TSAN_BUILD_DIR:-$root/build-tsan}"

common=(
  -G Ninja
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
  # -O1 keeps stack traces exact and the instrumented build quick to compile.
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG"
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG"
  -DTESSALINE_BUILD_BENCHMARKS=OFF
  --no-warn-unused-cli
)
[ -n "${TESSALINE_JUCE_DIR:-}" ] && common+=(-DTESSALINE_JUCE_DIR="$TESSALINE_JUCE_DIR")

# Reports are fatal and come with a stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"

echo "sanitize: AddressSanitizer + UndefinedBehaviorSanitizer in $asan"
cmake -S "$root" -B "$asan" "${common[@]}" \
  -DTESSALINE_SANITIZE=address,undefined -DTESSALINE_FUZZ=ON \
  -DTESSALINE_FUZZ_SECONDS="${TESSALINE_FUZZ_SECONDS:-60}" \
  -DTESSALINE_ENDURANCE_HOURS=0.05
cmake --build "$asan" --target TessalineTests TessalineConcurrencyTests TessalineEnduranceTests \
  TessalineInputTests TessalineFuzzSeeds TessalineStateFuzzer TessalinePresetFuzzer
# The editor's tests open menus and dialogs: like the main suite, under one virtual display.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$asan" --output-on-failure

echo "sanitize: ThreadSanitizer in $tsan"
cmake -S "$root" -B "$tsan" "${common[@]}" -DTESSALINE_SANITIZE=thread
cmake --build "$tsan" --target TessalineConcurrencyTests
ctest --test-dir "$tsan" --output-on-failure -R '^Concurrency$'
