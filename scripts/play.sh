#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMD_BUILD_TESTS=OFF -DMD_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target merge_defense
exec build/release/app/merge_defense --data-dir "$PWD/data" "$@"
