#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while.
#   scripts/fuzz.sh [SECONDS [TARGET...]]   default 120 seconds, every target
# Each target starts from its seed corpus fuzz/corpus/<name>/ and keeps what it finds in
# build-fuzz/corpus/<name>/; a failing input is left in build-fuzz/artifacts/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${1:-120}
shift || true

# The filter is configured with the core, and it needs GMime and the compression libraries.
"$root/scripts/install-packages.sh" cmake ninja-build clang libclang-rt-14-dev libgtest-dev \
  libgmock-dev pkg-config libgmime-3.0-dev zlib1g-dev liblzma-dev libzstd-dev libxml2-dev

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVELNOR_BUILD_FUZZERS=ON -DTAVELNOR_BUILD_BENCHMARKS=OFF \
  -DTAVELNOR_BUILD_EDITOR=OFF
cmake --build "$build" --parallel 6

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
mkdir -p "$build/artifacts"
for name in "${targets[@]}"; do
  mkdir -p "$build/corpus/$name"
  echo "fuzz_$name:"
  "$build/bin/fuzz_$name" -max_total_time="$seconds" -max_len=4096 \
    -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "$root/fuzz/corpus/$name" \
    2>&1 | tee "$build/fuzz_$name.log" | grep -E "^#[0-9]+[[:space:]]+DONE|ERROR|violated" || true
done
