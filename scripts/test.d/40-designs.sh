#!/bin/bash
# Design stage: in octave-cli over the plug-ins and the designer in
# build/octave, runs the example design table (its figure), then designs
# every request of sets a, b, c, d, h and r of tests/designs/sets/ (set e is
# the speed benchmark's) with remez_fir and
# checks each design against its own taps and against the peers
# (scipy.signal.remez, Octave signal's remez), measured from the taps alone
# (tests/designs/check_designs.py says what is checked). Every set is
# checked before the stage fails, so one run shows them all.
source "$(dirname "$0")/../stage.sh"

require_tools designs "scripts/setup.sh installs them" octave-cli /usr/bin/python3 timeout || exit 0
out=build/test-designs
mkdir -p "$out"
octave=(octave-cli --no-gui --norc --no-history --quiet)
# The designer is installed beside the plug-ins; a tree that does not yet
# copy it there takes it from the source.
path="addpath('build/octave'); if (exist ('remez_fir') == 0) addpath('designer'); end; addpath('tests/designs')"
python=/usr/bin/python3
status=0

"${octave[@]}" --eval "$path; addpath('examples'); design_table('$out');"
[ -s "$out/designs.png" ] || { echo "designs: no plot written" >&2; exit 1; }
[ -s "$out/designs.tsv" ] || { echo "designs: no table of results written" >&2; exit 1; }

"$python" tests/designs/request_sets.py check
"$python" tests/designs/test_measure.py

signal=true
if ! "${octave[@]}" --eval "pkg load signal" > /dev/null 2>&1; then
  if [ "${CI:-}" = true ]; then
    echo "designs: Octave's signal package (Debian octave-signal) is missing" >&2
    exit 1
  fi
  echo "designs: no Octave signal package (Debian octave-signal): set b without its designs"
  signal=false
fi

# One process per set; the times are medians of 3 calls after a warm-up.
run_set() {
  local set=$1 options=$2
  "${octave[@]}" --eval "$path; run_requests('tests/designs/sets/$set.tsv', '$out/$set.tsv', $options);" \
    2> "$out/$set.log" || { echo "designs: the runner stopped on set $set (see $out/$set.log)" >&2; status=1; }
}
run_set a "'repeats', 3"
run_set b "'repeats', 3, 'signal', $signal"
run_set c "'repeats', 0, 'below', true"
run_set h "'repeats', 0"
# Set r: 50 random long filters with unequal transitions, about a minute
# on 2 cores.
run_set r "'repeats', 0"

# The long filters one process each, with a time limit: a design that does
# not finish is recorded as no design.
bash tests/designs/run_each.sh tests/designs/sets/d.tsv "$out/d.tsv" 0

# The generalized forms (constrained bands, independent errors, single and
# forced points, response functions, minimum phase, the order estimate).
run_set g "'repeats', 0"
echo "== design set g"
"$python" tests/designs/check_general.py tests/designs/sets/g.tsv "$out/g.tsv" || status=1

for set in a b c d h r; do
  echo "== design set $set"
  "$python" tests/designs/check_designs.py "$set" "tests/designs/sets/$set.tsv" "$out/$set.tsv" \
    || status=1
done
exit $status
