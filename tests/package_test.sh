#!/bin/bash
# The Octave package: make the tarball, install it offline into a fresh
# prefix with pkg install -local, and run the Octave-level tests against
# the installed copy, loaded with pkg load.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
octave=${OCTAVE_CLI:-octave-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tarball=$(bash "$root/package/make_package.sh" "$work")
name=$(sed -n 's/^Name: *//p' "$root/package/DESCRIPTION")
version=$(sed -n 's/^Version: *//p' "$root/package/DESCRIPTION")
# MATLAB's ver reads the version from the second line of Contents.m.
if ! sed -n 2p "$root/plugins/Contents.m" | grep -q "^% Version $version "; then
  echo "plugins/Contents.m does not give version $version on its second line" >&2
  exit 1
fi
# NEWS opens with this version's changes; CITATION cites this version.
if ! head -n 1 "$root/package/NEWS" | grep -q "gridextrema $version:"; then
  echo "package/NEWS does not open with version $version" >&2
  exit 1
fi
if ! grep -q "version $version" "$root/package/CITATION"; then
  echo "package/CITATION does not cite version $version" >&2
  exit 1
fi
# Everything pkg records or installs stays inside $work.
use_prefix="pkg prefix '$work/share' '$work/arch'; pkg local_list '$work/octave_packages'; pkg global_list '$work/global_packages';"

"$octave" --no-gui --norc --no-history --quiet --eval \
  "$use_prefix pkg install -local '$tarball'; pkg list;"

# The installed plug-ins, not a build tree's, must answer.
"$octave" --no-gui --norc --no-history --quiet --eval "$use_prefix pkg load $name;
  where = which ('twoband_extrema');
  if (isempty (strfind (where, '$work/arch/')))
    error ('twoband_extrema resolves to %s', where);
  end
  printf ('installed plug-ins in %s\n', fileparts (where));"
bash "$root/tests/octave_suite.sh" "$use_prefix pkg load $name;"

# Where Octave users look after installing: each function's built-in tests,
# pkg test over the whole package, a demo, and the package's NEWS and
# CITATION.
plugins=$(for src in "$root"/plugins/*.cpp; do printf "'%s' " "$(basename "$src" .cpp)"; done)
# pkg test writes its log, fntests.log, into the current folder.
cd "$work"
"$octave" --no-gui --norc --no-history --quiet --eval "$use_prefix pkg load $name;
  names = {$plugins};
  for k = 1:numel (names)
    [ok, total] = test (names{k}, 'quiet');
    if (total == 0 || ok != total)
      error ('test %s: %d of %d passed', names{k}, ok, total);
    end
    printf ('test %s: %d of %d passed\n', names{k}, ok, total);
  end
  out = evalc ('pkg test $name');
  fails = regexp (out, 'FAIL\s+(\d+)', 'tokens');
  passes = regexp (out, 'PASS\s+(\d+)', 'tokens');
  if (isempty (passes) || str2double (passes{1}{1}) == 0 || (! isempty (fails) && str2double (fails{1}{1}) != 0))
    error ('pkg test $name did not pass:\n%s', out);
  end
  printf ('pkg test $name: %s tests passed\n', passes{1}{1});
  out = evalc ('demo twoband_extrema');
  if (isempty (strfind (out, 'values =')))
    error ('demo twoband_extrema printed:\n%s', out);
  end
  for what = {'news', 'citation'}
    out = evalc ([what{1} ' $name']);
    if (isempty (strfind (out, '$version')))
      error ('%s $name printed:\n%s', what{1}, out);
    end
  end
  printf ('demo, news and citation answer\n');"

# And it uninstalls without leaving files behind.
"$octave" --no-gui --norc --no-history --quiet --eval "$use_prefix pkg uninstall -local $name;
  if (! isempty (pkg ('list')))
    error ('the package is still listed');
  end"
left=$(find "$work/share" "$work/arch" -type f 2>/dev/null | head -5)
if [ -n "$left" ]; then
  echo "pkg uninstall left files behind:" >&2
  echo "$left" >&2
  exit 1
fi
