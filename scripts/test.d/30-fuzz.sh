#!/bin/bash
# Robustness stage: the whole C++ test suite under AddressSanitizer + UBSan,
# then every binding's libFuzzer target (the plug-ins' and the designer's)
# for a fixed time.
#
#   bash scripts/test.d/30-fuzz.sh                      both; 60 s per target (the plug-ins' and
#                                                       the design engine's, engine_design)
#   bash scripts/test.d/30-fuzz.sh fuzz SECONDS [-j N] [NAME...]
#                                                       fuzzing only, SECONDS per target,
#                                                       N fuzzer processes at a time in all
#                                                       (default: nproc, at most 4)
#   bash scripts/test.d/30-fuzz.sh asan                 the sanitizer suite only
#   bash scripts/test.d/30-fuzz.sh merge [NAME...]      add to tests/fuzz/corpus/<name> the inputs
#                                                       of build/fuzz/work/<name> that reach new
#                                                       code (then commit them)
#   bash scripts/test.d/30-fuzz.sh coverage [NAME...]   line and branch coverage of the
#                                                       bindings, gateway, core and engine by the
#                                                       corpus gathered so far (build/fuzz-cov)
#
# Fuzzing starts from tests/fuzz/corpus/<name> and keeps what it learns in
# build/fuzz/work/<name>, so repeated runs go deeper; build/fuzz/stats/<name>.log
# records every run (executions, coverage). A finding stops the stage with
# the input saved under build/fuzz/crashes/<name>/; once fixed, commit the
# input to tests/fuzz/crashes/<name>/, which ctest replays.
source "$(dirname "$0")/../stage.sh"

mode=${1:-all}
seconds=60
procs=""
names=()
case "$mode" in
  all) ;;
  asan) ;;
  coverage | merge)
    shift
    names=("$@")
    ;;
  fuzz)
    shift
    seconds=${1:-60}
    shift || true
    while [ $# -gt 0 ]; do
      case "$1" in
        -j) procs=$2; shift 2 ;;
        *) names+=("$1"); shift ;;
      esac
    done
    ;;
  *) echo "usage: $0 [all | asan | fuzz SECONDS [-j N] [NAME...] | merge [NAME...] | coverage [NAME...]]" >&2
     exit 2 ;;
esac
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "30-fuzz: SECONDS must be a positive whole number" >&2
  exit 2
fi

# The fuzzing half needs clang with libFuzzer (scripts/stage.sh: under CI a
# missing tool is a failure, elsewhere that half is skipped with a note).

run_asan_suite() {
  echo "-- C++ test suite under AddressSanitizer + UBSan (build/asan)"
  local flags="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S "$root" -B build/asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$flags" \
    -DMEXPLUG_BUILD_TESTS=ON -DMEXPLUG_BUILD_OCTAVE=OFF -DMEXPLUG_BUILD_BENCH=OFF > /dev/null
  cmake --build build/asan -j "$jobs" > /dev/null
  (cd build/asan &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --output-on-failure -j "$jobs")
}

# Prints "<executions> <cov> <ft>" from a libFuzzer log: the last status
# line, which carries the running execution count.
last_status() {
  grep -E '^#[0-9]+.*cov: [0-9]+' "$1" | tail -n 1 |
    sed -E 's/^#([0-9]+)[^c]*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2 \3/'
}

run_target() {
  local name=$1 workers=$2
  local bin=build/fuzz/tests/fuzz/${name}_fuzz
  local work=build/fuzz/work/$name crashes=build/fuzz/crashes/$name
  mkdir -p "$work" "$crashes" build/fuzz/logs build/fuzz/stats
  # Independent processes on one corpus directory pick up each other's
  # finds (libFuzzer reloads it every second).
  local pids=() rc=0 w
  for ((w = 1; w <= workers; w++)); do
    ASAN_OPTIONS=detect_leaks=1 "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" \
      "$work" "tests/fuzz/corpus/$name" > "build/fuzz/logs/$name.$w.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || rc=$?; done
  local execs=0 cov=0 ft=0 e c f
  for ((w = 1; w <= workers; w++)); do
    read -r e c f <<< "$(last_status "build/fuzz/logs/$name.$w.log")"
    execs=$((execs + ${e:-0}))
    [ "${c:-0}" -gt "$cov" ] && cov=$c
    [ "${f:-0}" -gt "$ft" ] && ft=$f
  done
  echo "$(date -u +%FT%TZ) seconds=$seconds workers=$workers execs=$execs cov=$cov ft=$ft rc=$rc" \
    >> "build/fuzz/stats/$name.log"
  local total
  total=$(awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^execs=/) { sub("execs=", "", $i); t += $i } } END { print t }' \
    "build/fuzz/stats/$name.log")
  printf '%-20s %10s executions in %ss (%s process(es)), cov: %s ft: %s; all runs in this build: %s\n' \
    "$name" "$execs" "$seconds" "$workers" "$cov" "$ft" "$total"
  if [ "$rc" -ne 0 ]; then
    echo "30-fuzz: $name found a problem (exit $rc); logs build/fuzz/logs/$name.*.log, inputs in $crashes/:" >&2
    ls "$crashes" >&2 || true
    cat build/fuzz/logs/"$name".*.log | grep -E 'ERROR|SUMMARY|broke a property' | head -n 20 >&2 || true
    return 1
  fi
}

build_fuzzers() {
  CXX=clang++-14 cmake -S "$root" -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEXPLUG_BUILD_FUZZERS=ON \
    -DMEXPLUG_BUILD_TESTS=OFF -DMEXPLUG_BUILD_OCTAVE=OFF -DMEXPLUG_BUILD_BENCH=OFF > /dev/null
  cmake --build build/fuzz -j "$jobs" > /dev/null
  if [ ${#names[@]} -eq 0 ]; then
    for bin in build/fuzz/tests/fuzz/*_fuzz; do
      names+=("$(basename "$bin" _fuzz)")
    done
  fi
}

# libFuzzer's merge keeps only the inputs that add coverage to what the
# committed corpus reaches already.
run_merge() {
  require_tools 30-fuzz "packages clang-14 libfuzzer-14-dev; scripts/setup.sh installs them" \
    clang++-14 "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" || exit 1
  build_fuzzers
  for name in "${names[@]}"; do
    local before after
    before=$(ls "tests/fuzz/corpus/$name" | wc -l)
    "build/fuzz/tests/fuzz/${name}_fuzz" -merge=1 "tests/fuzz/corpus/$name" "build/fuzz/work/$name" \
      > "build/fuzz/logs/$name.merge.log" 2>&1
    after=$(ls "tests/fuzz/corpus/$name" | wc -l)
    echo "$name: $((after - before)) inputs added to tests/fuzz/corpus/$name"
  done
}

run_fuzzers() {
  require_tools 30-fuzz "packages clang-14 libfuzzer-14-dev; scripts/setup.sh installs them" \
    clang++-14 "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" || return 0
  echo "-- libFuzzer targets, ${seconds}s each (build/fuzz)"
  build_fuzzers
  if [ -z "$procs" ]; then
    procs=$(nproc)
    [ "$procs" -gt 4 ] && procs=4
  fi
  # Targets run side by side, at most $procs processes at a time; spare
  # processes become extra workers on each target's corpus.
  local workers=1 batch=$procs
  if [ "$procs" -ge ${#names[@]} ]; then
    workers=$((procs / ${#names[@]}))
    batch=${#names[@]}
  fi
  local failed=0 i=0
  while [ $i -lt ${#names[@]} ]; do
    local pids=()
    for name in "${names[@]:i:batch}"; do
      [ -x "build/fuzz/tests/fuzz/${name}_fuzz" ] || { echo "30-fuzz: no fuzz target for $name" >&2; exit 2; }
      run_target "$name" "$workers" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    i=$((i + batch))
  done
  return $failed
}

# Replays the committed corpus, the saved crashes and build/fuzz/work through
# a replay program built for source coverage, and reports the code under
# test only.
run_coverage() {
  command -v llvm-profdata-14 > /dev/null || { echo "30-fuzz: llvm-profdata-14 missing (clang-14)" >&2; exit 1; }
  local flags="-fprofile-instr-generate -fcoverage-mapping"
  CXX=clang++-14 cmake -S "$root" -B build/fuzz-cov -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$flags" \
    -DMEXPLUG_BUILD_TESTS=ON -DMEXPLUG_BUILD_OCTAVE=OFF -DMEXPLUG_BUILD_BENCH=OFF > /dev/null
  if [ ${#names[@]} -eq 0 ]; then
    for f in tests/fuzz/*_fuzz.cpp; do
      names+=("$(basename "$f" _fuzz.cpp)")
    done
  fi
  local targets=()
  for name in "${names[@]}"; do targets+=("${name}_fuzz_replay"); done
  cmake --build build/fuzz-cov -j "$jobs" --target "${targets[@]}" > /dev/null
  for name in "${names[@]}"; do
    local bin=build/fuzz-cov/tests/fuzz/${name}_fuzz_replay
    rm -f "build/fuzz-cov/$name".*prof*
    # The seed check runs every seed, also those over the fuzzing budget.
    # The engine's target has no table of seeds; it reports the engine.
    # A binding's report: the binding, the gateway and the code it calls.
    local sources=("plugins/$name.cpp" gateway extrema interp)
    [ -f "designer/$name.cpp" ] && sources=("designer/$name.cpp" gateway engine)
    if [ "$name" = engine_design ]; then
      sources=(engine)
    else
      LLVM_PROFILE_FILE="build/fuzz-cov/$name.seeds.profraw" "$bin" --check-seeds "tests/fuzz/corpus/$name" > /dev/null
    fi
    LLVM_PROFILE_FILE="build/fuzz-cov/$name.replay.profraw" "$bin" "tests/fuzz/corpus/$name" \
      "tests/fuzz/crashes/$name" "build/fuzz/work/$name" 2> /dev/null
    llvm-profdata-14 merge -sparse "build/fuzz-cov/$name".*.profraw -o "build/fuzz-cov/$name.profdata"
    echo "-- $name"
    llvm-cov-14 report "$bin" -instr-profile="build/fuzz-cov/$name.profdata" \
      "${sources[@]}" | sed -e "s|$root/||"
  done
}

case "$mode" in
  all) run_asan_suite; run_fuzzers ;;
  asan) run_asan_suite ;;
  fuzz) run_fuzzers ;;
  coverage) run_coverage ;;
  merge) run_merge ;;
esac
