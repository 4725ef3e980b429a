#!/bin/bash
# Set r of the design stage alone: designs set r of tests/designs/sets/
# (50 random requests of orders 1,000 to 4,000 with unequal transitions)
# with remez_fir and checks each as the stage does
# (tests/designs/check_designs.py: converged, err the taps' measured error
# and within 1e-6 of the levelled bound, equiripple, or answered as beyond
# double precision; the requests it lists as known are printed, not
# counted). About a minute on 2 cores.
#   bash bench/hard_designs.sh          needs build/octave (cmake --build build)
set -uo pipefail
cd "$(dirname "$0")/.."
out=build/bench-designs
mkdir -p "$out"
path="addpath('build/octave'); if (exist ('remez_fir') == 0) addpath('designer'); end; addpath('tests/designs')"
octave-cli --no-gui --norc --no-history --quiet \
  --eval "$path; run_requests('tests/designs/sets/r.tsv', '$out/r.tsv', 'repeats', 0);" 2> "$out/r.log"
/usr/bin/python3 tests/designs/check_designs.py r tests/designs/sets/r.tsv "$out/r.tsv" --quiet
