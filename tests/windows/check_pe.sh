#!/bin/sh
# A Windows plug-in must export mexFunction and nothing else, and import only
# from libmx.dll and libmex.dll (names listed in our .def files) and the
# system's own DLLs (KERNEL32 and the C runtime).
#   check_pe.sh <objdump> <plug-in> <def-file>...
set -eu
objdump=$1 file=$2
shift 2
dump=$("$objdump" -p "$file")

exports=$(printf '%s\n' "$dump" | awk '
  /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
  table && /^\t\[/ { print $NF; next }
  table { table = 0 }')
if [ "$exports" != "mexFunction" ]; then
  echo "$file exports:"; printf '%s\n' "$exports"
  exit 1
fi

# "DLL Name: X" starts each import block; its lines hold hint and name.
imports=$(printf '%s\n' "$dump" | awk '
  /^\tDLL Name: / { dll = $3; next }
  dll && /^\t[0-9a-f]+\t/ { print dll, $NF; next }
  /^$/ { dll = "" }')
allowed=$(cat "$@" | awk '!/^;/ && NF == 1 && $1 != "EXPORTS" { print $1 }')
status=0
for dll in $(printf '%s\n' "$imports" | awk '{ print $1 }' | sort -u); do
  case $(printf '%s' "$dll" | tr 'A-Z' 'a-z') in
    libmx.dll|libmex.dll|kernel32.dll|msvcrt.dll|ucrtbase.dll|api-ms-win-crt-*.dll) ;;
    *) echo "$file imports from $dll"; status=1 ;;
  esac
done
for fn in $(printf '%s\n' "$imports" | awk 'tolower($1) ~ /^libmex?\.dll$/ { print $2 }'); do
  if ! printf '%s\n' "$allowed" | grep -qx "$fn"; then
    echo "$file imports $fn, which the host's libraries do not export"
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1
echo "$file exports only mexFunction; imports from:" $(printf '%s\n' "$imports" | awk '{ print $1 }' | sort -u)
