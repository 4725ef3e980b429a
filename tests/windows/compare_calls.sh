#!/bin/sh
# Runs a plug-in's table of calls natively and under Wine and requires the
# two printouts to be identical: every output row bit for bit, every error
# identifier and message.
#   compare_calls.sh <out-dir> <native-driver> <wine> <windows-driver> <plug-in>
set -eu
out=$1 native=$2 wine=$3 driver=$4 plugin=$5
name=$(basename "$plugin")
mkdir -p "$out"
"$native" > "$out/$name.native.txt"
# Z: is the Unix root in every Wine prefix.
"$wine" "$driver" "Z:$plugin" > "$out/$name.wine.txt"
if ! diff -u "$out/$name.native.txt" "$out/$name.wine.txt" > "$out/$name.diff"; then
  head -n 60 "$out/$name.diff"
  echo "$name under Wine differs from the native build (full diff: $out/$name.diff)"
  exit 1
fi
echo "$name under Wine: $(grep -c '^call ' "$out/$name.wine.txt") calls, same printout as the native build"
