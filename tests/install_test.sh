#!/bin/bash
# cmake --install into a fresh prefix: one folder holds every plug-in with
# its help file (and the designer), addpath of that folder alone makes them
# callable, and the Octave-level tests pass against the installed copy.
#   install_test.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
octave=${OCTAVE_CLI:-octave-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > /dev/null
folder=$(sed -n 's/^MEXPLUG_INSTALL_DIR:STRING=//p' "$build/CMakeCache.txt")
dir=$work/prefix/$folder
for src in "$root"/plugins/*.cpp; do
  name=$(basename "$src" .cpp)
  for file in "$name.mex" "$name.m"; do
    [ -f "$dir/$file" ] || { echo "cmake --install left out $file from $dir" >&2; exit 1; }
  done
done
shopt -s nullglob
for src in "$root"/designer/*.m "$root"/designer/private/*.m; do
  file=${src#"$root"/designer/}
  [ -f "$dir/$file" ] || { echo "cmake --install left out designer file $file from $dir" >&2; exit 1; }
done

"$octave" --no-gui --norc --no-history --quiet --eval "addpath ('$dir');
  where = which ('twoband_extrema');
  if (! strcmp (where, fullfile ('$dir', ['twoband_extrema.' mexext])))
    error ('twoband_extrema resolves to \"%s\", not the installed copy', where);
  end
  printf ('installed plug-ins in %s\n', fileparts (where));"
bash "$root/tests/octave_suite.sh" "addpath ('$dir');"
