#!/bin/sh
# Runs a plug-in's table of calls natively and in the cross build (under its
# emulator) and requires the two printouts to be identical: every output row
# bit for bit, every error identifier and message. For the plug-ins that
# compute new doubles (`computes`), an element that is NaN only needs to be
# NaN on both sides: the sign and payload of a NaN made by arithmetic differ
# between processors (x86 gives the sign bit, ARM does not) and are not part
# of the results. The finders copy their values, and their NaNs must keep
# every bit.
#   compare_calls.sh <out-dir> <copies|computes> <native-driver> <cross-command...>
set -eu
out=$1 kind=$2 native=$3
shift 3
name=$(basename "$native")
mkdir -p "$out"
"$native" > "$out/$name.native.txt"
"$@" > "$out/$name.cross.txt"
for side in native cross; do
  if [ "$kind" = computes ]; then
    # A NaN's bits: exponent all ones, fraction not zero, either sign.
    perl -pe 's/\b[7f]ff(?!0{13}\b)[0-9a-f]{13}\b/nan/g' "$out/$name.$side.txt" > "$out/$name.$side.cmp"
  else
    cp "$out/$name.$side.txt" "$out/$name.$side.cmp"
  fi
done
if ! diff -u "$out/$name.native.cmp" "$out/$name.cross.cmp" > "$out/$name.diff"; then
  head -n 60 "$out/$name.diff"
  echo "$name in the cross build differs from the native build (full diff: $out/$name.diff)"
  exit 1
fi
echo "$name in the cross build: $(grep -c '^call ' "$out/$name.cross.txt") calls, same printout as the native build"
