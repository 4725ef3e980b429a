#!/bin/bash
# Runs every tests/octave/test_*.m, each in a fresh octave-cli, against the
# plug-ins that SETUP (Octave code) puts on the path:
#   octave_suite.sh "addpath ('/some/folder');"
#   octave_suite.sh "pkg local_list /tmp/x/list; pkg load gridextrema;"
# Exits non-zero when any script fails.
set -euo pipefail
setup=$1
here=$(cd "$(dirname "$0")" && pwd)
octave=${OCTAVE_CLI:-octave-cli}

failed=()
count=0
for script in "$here"/octave/test_*.m; do
  fn=$(basename "$script" .m)
  count=$((count + 1))
  if ! "$octave" --no-gui --norc --no-history --quiet --eval \
      "$setup addpath ('$here/octave'); $fn ();"; then
    failed+=("$fn")
  fi
done
if [ "$count" -eq 0 ]; then
  echo "octave_suite: no tests found in $here/octave" >&2
  exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "octave_suite: ${#failed[@]} of $count failed: ${failed[*]}" >&2
  exit 1
fi
echo "octave_suite: all $count Octave test scripts passed"
