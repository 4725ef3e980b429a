#!/bin/sh
# Each instruction-set unit of the evaluator must define exactly one global
# symbol, its kernel, and nothing weak: a weak (inline or template) function
# compiled for a wider target could be picked by the linker for every
# caller, running AVX code on a CPU without it.
set -eu
checked=0
# The objects come as arguments, or as one CMake list (separated by ;).
objects=$(printf '%s;' "$@" | tr ';' '\n' | grep 'cosine_kernel_avx' || true)
for obj in $objects; do
  globals=$(nm --defined-only "$obj" | awk '$2 ~ /^[A-Z]$/ {print $2, $3}')
  if [ "$(echo "$globals" | wc -l)" -ne 1 ] || [ "$(echo "$globals" | cut -c1)" != "T" ]; then
    echo "$obj defines more than its kernel:"; echo "$globals"
    exit 1
  fi
  echo "$obj: only $(echo "$globals" | cut -d' ' -f2)"
  checked=$((checked + 1))
done
if [ "$checked" -ne 2 ]; then
  echo "expected two instruction-set units, found $checked"
  exit 1
fi
