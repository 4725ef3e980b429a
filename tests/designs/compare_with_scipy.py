"""Designs every filter of the example table again with scipy.signal.remez.

Reads the table that examples/design_table.m wrote (kind, taps, delta,
iterations, effective band edges, weights, taps), designs each filter
again with scipy at the same length, weights and effective band edges,
measures the weighted error of both filters on a fine frequency grid, and fails unless
the loop's delta lies within the tolerance of scipy's measured error.
"""
import sys
import warnings

import numpy as np
import scipy.signal

K_GRID_PI = 3.1415926          # the top of the design grid, in radians
TOLERANCE = 0.005              # relative difference allowed between the deltas
SCIPY_GRID_DENSITY = 128       # scipy's own grid, dense enough to be near optimal
FINE_POINTS = 50000            # points per band for the measurement


def band_layout(kind, edges, top):
    """Band list (low, high) in cycles/sample and desired amplitude per band."""
    if kind.startswith("lowpass"):
        return [(0.0, edges[0]), (edges[1], top)], [1.0, 0.0]
    return [(0.0, edges[0]), (edges[1], edges[2]), (edges[3], top)], [0.0, 1.0, 0.0]


def weighted_error(h, bands, desired, weights):
    """max over the bands of weight * |desired - amplitude| on a fine grid."""
    m = (len(h) - 1) // 2
    coeffs = np.concatenate(([h[m]], 2.0 * h[m + 1:]))
    worst = 0.0
    for (lo, hi), d, wt in zip(bands, desired, weights):
        w = 2.0 * np.pi * np.linspace(lo, hi, FINE_POINTS)
        amp = np.cos(np.outer(w, np.arange(m + 1))) @ coeffs
        worst = max(worst, float(np.max(wt * np.abs(d - amp))))
    return worst


def main(table):
    top = K_GRID_PI / (2.0 * np.pi)
    failures = 0
    print("%-19s %5s %14s %14s %14s %9s" % ("design", "taps", "delta (loop)", "loop, fine", "scipy, fine", "diff"))
    with open(table) as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    for row in rows:
        kind, numtaps, delta, _iters, edges, weights, taps = row
        numtaps = int(numtaps)
        delta = float(delta)
        edges = [float(x) for x in edges.split(",")]
        weights = [float(x) for x in weights.split(",")]
        ours = np.array([float(x) for x in taps.split(",")])
        bands, desired = band_layout(kind, edges, top)
        ref = scipy.signal.remez(numtaps, [f for band in bands for f in band], desired,
                                 weight=weights, fs=1.0, maxiter=200,
                                 grid_density=SCIPY_GRID_DENSITY)
        ref_delta = weighted_error(ref, bands, desired, weights)
        our_fine = weighted_error(ours, bands, desired, weights)
        diff = (delta - ref_delta) / ref_delta
        ok = abs(diff) <= TOLERANCE
        failures += not ok
        print("%-19s %5d %14.6e %14.6e %14.6e %+8.3f%% %s"
              % (kind.replace("_", " "), numtaps, delta, our_fine, ref_delta, 100 * diff,
                 "" if ok else "FAIL"))
    if failures:
        print("%d design(s) differ from scipy.signal.remez by more than %.1f%%"
              % (failures, 100 * TOLERANCE))
        return 1
    print("every design within %.1f%% of scipy.signal.remez" % (100 * TOLERANCE))
    return 0


if __name__ == "__main__":
    # A scipy design that stops at its iteration limit only warns: fail instead.
    warnings.simplefilter("error")
    sys.exit(main(sys.argv[1]))
