#!/bin/sh
# Each instruction-set unit of the evaluator must define exactly one global
# symbol, its kernel, and nothing weak: a weak (inline or template) function
# compiled for a wider target could be picked by the linker for every
# caller, running AVX code on a CPU without it. Off x86 the wide units
# compile to nothing and must define nothing.
#   check_isa_units.sh <nm> <x86|other> <objects...>
set -eu
nm=$1 arch=$2
shift 2
checked=0
# The objects come as arguments, or as one CMake list (separated by ;).
objects=$(printf '%s;' "$@" | tr ';' '\n' | grep 'cosine_kernel_avx' || true)
for obj in $objects; do
  globals=$("$nm" --defined-only "$obj" | awk '$2 ~ /^[A-Z]$/ {print $2, $3}')
  if [ "$arch" = x86 ]; then
    if [ "$(echo "$globals" | wc -l)" -ne 1 ] || [ "$(echo "$globals" | cut -c1)" != "T" ]; then
      echo "$obj defines more than its kernel:"; echo "$globals"
      exit 1
    fi
    echo "$obj: only $(echo "$globals" | cut -d' ' -f2)"
  else
    if [ -n "$globals" ]; then
      echo "$obj defines symbols on a target without its instruction set:"; echo "$globals"
      exit 1
    fi
    echo "$obj: empty, as it must be off x86"
  fi
  checked=$((checked + 1))
done
if [ "$checked" -ne 2 ]; then
  echo "expected two instruction-set units, found $checked"
  exit 1
fi
