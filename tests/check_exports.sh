#!/bin/sh
# A plug-in must export mexFunction and no other symbol.
set -eu
exports=$(nm -D --defined-only "$1" | awk '{print $NF}' | sort -u)
if [ "$exports" != "mexFunction" ]; then
  echo "$1 exports:"; echo "$exports"
  exit 1
fi
echo "$1 exports only mexFunction"
