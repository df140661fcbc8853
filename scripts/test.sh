#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers, fuzzes the two file readers for a
# minute each, then runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSKIMORA_SANITIZE=ON -DSKIMORA_BENCH=ON -DSKIMORA_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# About a minute for each fuzz program; scripts/fuzz.sh 3600 fuzzes for longer.
scripts/fuzz.sh 60
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
