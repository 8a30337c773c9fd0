#!/usr/bin/env bash
# Installs what is missing, builds the game twice (plain, and with address and undefined-behaviour sanitizers), runs
# every test in both, and runs each benchmark once briefly so they keep working.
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
  "$bench" --benchmark_min_time=0.01 >/dev/null
done

status=0
summary() { grep -E '^[0-9]+% tests passed' "$1" | tail -n 1; }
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
if [ "$total" -eq 0 ]; then
  echo "no tests ran"
  exit 1
fi
echo "tests: $((total - failed)) passed, $failed failed"
exit $status
