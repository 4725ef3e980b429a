#!/bin/bash
# Installs the Debian packages the build and the tests need, when run as
# root; otherwise says what is missing. Safe to run repeatedly.
set -euo pipefail

# Packages, by what needs them.
base=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev binutils)
octave=(octave liboctave-dev gnuplot-nox)
windows=(g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 wine wine64 wine32:i386)
fuzz=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)
reference=(python3 python3-scipy python3-numpy)
all=("${base[@]}" "${octave[@]}" "${windows[@]}" "${fuzz[@]}" "${reference[@]}")

missing=()
for pkg in "${all[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing Debian packages: ${missing[*]}" >&2
  echo "setup: run this script as root, or: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
