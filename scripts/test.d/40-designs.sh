#!/bin/bash
# Design stage: runs the example design table in octave-cli over the
# plug-ins in build/octave, then designs every filter again with Debian's
# scipy.signal.remez on the same effective band edges and fails unless each
# delta of the loop lies within 0.5% of scipy's, measured on a fine grid.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/test-designs
mkdir -p "$out"
octave-cli --no-gui --norc --no-history --quiet --eval \
  "addpath('build/octave'); addpath('examples'); design_table('$out');"
[ -s "$out/designs.png" ] || { echo "designs: no plot written" >&2; exit 1; }
/usr/bin/python3 tests/designs/compare_with_scipy.py "$out/designs.tsv"
