#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKIMORA_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target skimora
exec "$build/skimora" --assets "$PWD/assets" "$@"
