#!/bin/bash
# The whole test suite: every build configuration, the C++ tests, the real
# plug-ins in octave-cli, and the stages below. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/setup.sh test

run_ctest() {
  local dir=$1
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

# The results must be the same bits at every optimisation level.
# Tests and benchmarks are off in a plain build; every configuration here
# turns them on.
suite="-DMEXPLUG_BUILD_TESTS=ON -DMEXPLUG_BUILD_BENCH=ON"
configs=(
  "build|-DCMAKE_BUILD_TYPE=Release $suite"
  "build/test-O0|-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O0 $suite"
  "build/test-native|-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-march=native $suite"
)
for entry in "${configs[@]}"; do
  dir=${entry%%|*}
  flags=${entry#*|}
  echo "== configuration $dir ($flags)"
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$dir" $flags > /dev/null
  cmake --build "$dir" -j "$jobs" > /dev/null
  run_ctest "$dir"
done

# Further stages (Windows builds, fuzzing, ...), each a script of its own,
# run in name order from the repository root.
for stage in scripts/test.d/*.sh; do
  [ -e "$stage" ] || continue
  echo "== stage $stage"
  bash "$stage"
done
