#!/usr/bin/env bash
# Builds the fuzz programs with clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer) and runs
# each on its corpus for SECONDS (default 60). A crash, a sanitizer report, a hang or an escaped exception
# stops the script with the input saved in BUILD/crashes/.
# Usage: scripts/fuzz.sh [SECONDS] [BUILD, default build/fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build/fuzz}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DSKIMORA_FUZZ=ON -DSKIMORA_WERROR=ON -DSKIMORA_HOST=OFF -DSKIMORA_TESTS=OFF >/dev/null

targets=()
for source in fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  # New inputs go to the build's corpus, which grows from run to run; the committed seeds are only read.
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  if [[ $name == movie_reader ]]; then
    cp assets/main.json "$corpus/main.json"
  fi
  echo "== $target for $seconds s"
  log="$build/$name.log"
  status=0
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="fuzz/$name.dict" -artifact_prefix="$build/crashes/$name-" "$corpus" "fuzz/corpus/$name" \
    >"$log" 2>&1 || status=$?
  # The progress lines would fill a CI log; the rest (start, stats, any report) is worth reading.
  sed '/^###### Recommended dictionary/,/^###### End of recommended dictionary/d' "$log" |
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|RELOAD)|^[[:space:]]+NEW_FUNC' || true
  if ((status != 0)); then
    echo "fuzz.sh: $target found a failing input; it is in $build/crashes/" >&2
    exit 1
  fi
done
