#!/bin/bash
# The main job: build every plug-in and run the demonstration in Octave.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build > /dev/null
cmake --build build -j "$(nproc)" > /dev/null
octave-cli --no-gui --norc --quiet --eval "addpath('build/octave'); addpath('examples'); demo_plugins();"
