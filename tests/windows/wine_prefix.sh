#!/bin/sh
# Creates the Wine prefix ($WINEPREFIX) the Windows tests share, without a
# display and, through WINEDLLOVERRIDES, without the Mono and Gecko
# installers; then waits until Wine has finished writing it.
#   wine_prefix.sh <wine>
set -eu
wine=$1
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init
fi
wineserver -w
echo "wine prefix $WINEPREFIX ready ($("$wine" --version))"
