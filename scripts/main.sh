#!/bin/bash
# The main job: build every plug-in, run the demonstration in Octave, then
# the table of Remez exchange designs, whose magnitude responses go to
# build/designs/designs.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build > /dev/null
cmake --build build -j "$(nproc)" > /dev/null
octave-cli --no-gui --norc --quiet --eval "addpath('build/octave'); addpath('examples'); demo_plugins();"
mkdir -p build/designs
octave-cli --no-gui --norc --quiet --eval "addpath('build/octave'); addpath('examples'); design_table('build/designs');"
echo "magnitude responses: build/designs/designs.png"
