#!/usr/bin/env bash
# Installs what is missing, builds the game twice (plain, and with address and undefined-behaviour sanitizers), runs
# every test in both, runs each benchmark once briefly so they keep working, and fuzzes each reader of outside files
# for a short while (MD_FUZZ_SECONDS, 20 by default) with clang's libFuzzer; a crash there fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)
# The dummy video driver opens windows without loading GPU drivers, whose own leaks would fail the sanitized run.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/ci -j "$jobs"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMD_SANITIZE=ON -DMD_BUILD_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"

for bench in build/ci/bench/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench") (one brief run)"
  # From the build folder: a shared ccache with a base_dir makes __FILE__, which the benches find data/ by,
  # relative to it.
  (cd build/ci && "bench/$(basename "$bench")" --benchmark_min_time=0.01 >/dev/null)
done

status=0
summary() { grep -E '^[0-9]+% tests passed' "$1" | tail -n 1; }

# Each harness runs over its seed corpus in the repository (read only) and a working corpus in the build folder;
# a crash leaves its input as build/fuzz/crash-<reader>-*. They run side by side.
fuzz_passed=0
fuzz_failed=0
fuzz_seconds=${MD_FUZZ_SECONDS:-20}
fuzz_readers=(save settings wave stage_assets input_script)
if command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMD_FUZZ=ON \
    -DMD_BUILD_TESTS=OFF -DMD_BUILD_BENCH=OFF >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  fuzz_pids=()
  for reader in "${fuzz_readers[@]}"; do
    mkdir -p "build/fuzz/corpus/$reader"
    "build/fuzz/tests/fuzz/fuzz_$reader" -max_total_time="$fuzz_seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/crash-$reader-" "build/fuzz/corpus/$reader" "tests/fuzz/corpus/$reader" \
      >"build/fuzz/$reader.log" 2>&1 &
    fuzz_pids+=($!)
  done
  fuzz_status=()
  for pid in "${fuzz_pids[@]}"; do
    if wait "$pid"; then fuzz_status+=(0); else fuzz_status+=(1); fi
  done
fi
ctest --test-dir build/ci -j "$jobs" --output-on-failure --timeout 300 | tee build/ci/ctest.log || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan -j "$jobs" --output-on-failure --timeout 600 | tee build/asan/ctest.log || status=1

count() {
  local v
  v=$(sed -nE "s/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\\$1/p" "$2" 2>/dev/null | tail -n 1)
  echo "${v:-0}"
}
failed=$(( $(count 1 build/ci/ctest.log) + $(count 1 build/asan/ctest.log) ))
total=$(( $(count 2 build/ci/ctest.log) + $(count 2 build/asan/ctest.log) ))
echo "plain: $(summary build/ci/ctest.log)"
echo "sanitized: $(summary build/asan/ctest.log)"
for build in ci asan; do
  sed -nE "s/^(crash test: .*)/$build \1/p" "build/$build/Testing/Temporary/LastTest.log" 2>/dev/null | head -n 1
done
if command -v clang++ >/dev/null; then
  for i in "${!fuzz_readers[@]}"; do
    reader=${fuzz_readers[$i]}
    log="build/fuzz/$reader.log"
    runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -n 1)
    rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log" | tail -n 1)
    if [ "${fuzz_status[$i]}" -eq 0 ]; then
      fuzz_passed=$((fuzz_passed + 1))
      echo "fuzz $reader: ${runs:-?} runs in ${fuzz_seconds} s, ${rate:-?} exec/s, no crash"
    else
      fuzz_failed=$((fuzz_failed + 1))
      status=1
      echo "fuzz $reader: FAILED (see $log)"
      grep -E '(ERROR|SUMMARY|broken):' "$log" | head -n 3 || true
    fi
  done
else
  echo "fuzz: skipped, clang++ is not installed"
fi
failed=$((failed + fuzz_failed))
total=$((total + fuzz_passed + fuzz_failed))
if [ "$total" -eq 0 ]; then
  echo "no tests ran"
  exit 1
fi
echo "tests: $((total - failed)) passed, $failed failed"
exit $status
