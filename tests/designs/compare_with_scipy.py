"""Compares the designer's filters with scipy.signal.remez on the same filter requests.

Reads the table that tests/designs/run_filters.m wrote (kind, taps, band
edges with 1 = Nyquist, desired value and weight per band, err, delta,
seconds, converged, taps), designs each filter again with
scipy.signal.remez at a high grid density on the same requested edges,
and measures both filters' largest weighted error on the requested bands
from their taps: each band sampled at 64 points per coefficient and per pi,
every local maximum refined by Newton's method.  It fails unless, for every
design, scipy converges at one density at least, and
  - err, as the designer reports it, is the measured error of its taps
    (relative difference at most 1e-6, beside rounding), and
  - err is at most 0.1% above scipy's measured error.
Prints a line per design and the time of each next to scipy's.
"""
import sys
import time
import warnings

import numpy as np
import scipy.signal

SCIPY_GRID_DENSITIES = (16, 32, 64, 128)   # scipy's grids; the best result counts
ALLOWED_ABOVE_SCIPY = 1e-3    # err may exceed scipy's error by this fraction
SAME_ERROR = 1e-6             # err against the taps' measured error, relative,
ROUNDING = 64 * np.finfo(float).eps   # beside a few units of rounding in the amplitude


def amplitude_form(h):
    """Coefficients b and frequencies q of the amplitude sum b_k cos(q_k w)."""
    h = np.asarray(h)
    L = len(h)
    if L % 2:
        m = (L - 1) // 2
        return np.concatenate(([h[m]], 2.0 * h[m + 1:])), np.arange(m + 1.0)
    M = L // 2
    return 2.0 * h[M:], np.arange(M) + 0.5


def measured_error(h, edges, desired, weights):
    """Largest weighted |desired - amplitude| over the bands, edges included."""
    b, q = amplitude_form(h)
    amp = lambda x: np.cos(np.outer(x, q)) @ b
    d1 = lambda x: -(np.sin(np.outer(x, q)) @ (q * b))
    d2 = lambda x: -(np.cos(np.outer(x, q)) @ (q * q * b))
    worst = 0.0
    for k, (d, wt) in enumerate(zip(desired, weights)):
        lo, hi = np.pi * edges[2 * k], np.pi * edges[2 * k + 1]
        x = np.linspace(lo, hi, max(3, int(np.ceil((hi - lo) / (np.pi / (64 * len(q))))) + 1))
        dev = np.abs(d - amp(x))
        i = np.nonzero((dev[1:-1] >= dev[:-2]) & (dev[1:-1] >= dev[2:]))[0] + 1
        t, left, right = x[i], x[i - 1], x[i + 1]
        with np.errstate(divide="ignore", invalid="ignore"):
            for _ in range(8):
                t = np.clip(t - np.nan_to_num(d1(t) / d2(t)), left, right)
        refined = np.abs(d - amp(t)) if len(t) else np.zeros(0)
        worst = max(worst, wt * max(dev.max(), refined.max(initial=0.0)))
    return worst


def scipy_best(numtaps, edges, desired, weights):
    """scipy's smallest measured error over the grid densities, the time of
    its design at the highest density that converged, and that density."""
    best, seconds, density = np.inf, np.nan, 0
    for g in SCIPY_GRID_DENSITIES:
        start = time.perf_counter()
        try:
            ref = scipy.signal.remez(numtaps, edges, desired, weight=weights, fs=2.0,
                                     maxiter=200, grid_density=g)
        except (ValueError, RuntimeWarning):
            continue                 # no convergence at this density
        seconds, density = time.perf_counter() - start, g
        best = min(best, measured_error(ref, edges, desired, weights))
    return best, seconds, density


def main(table):
    failures = 0
    ours_total = scipy_total = 0.0
    print("%-9s %5s %13s %13s %13s %9s %9s %8s %8s"
          % ("kind", "taps", "err", "err, taps", "scipy", "vs scipy", "err/delta", "time/s", "scipy/s"))
    with open(table) as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    for kind, numtaps, edges, desired, weights, err, delta, seconds, converged, taps in rows:
        numtaps, err, delta, seconds = int(numtaps), float(err), float(delta), float(seconds)
        edges = [float(x) for x in edges.split(",")]
        desired = [float(x) for x in desired.split(",")]
        weights = [float(x) for x in weights.split(",")]
        ours = np.array([float(x) for x in taps.split(",")])
        ref_err, scipy_seconds, density = scipy_best(numtaps, edges, desired, weights)
        our_err = measured_error(ours, edges, desired, weights)
        # Two evaluations of the same amplitude differ by its rounding, which
        # a small weighted error (3e-8 with weight 45) can notice.
        same = abs(our_err - err) <= SAME_ERROR * err + ROUNDING * max(weights) * max(1.0, *map(abs, desired))
        near = err <= (1 + ALLOWED_ABOVE_SCIPY) * ref_err
        # A request that scipy converges on at no density has no reference.
        ok = same and near and np.isfinite(ref_err) and converged == "1" and len(ours) == numtaps
        failures += not ok
        ours_total += seconds
        scipy_total += scipy_seconds
        print("%-9s %5d %13.6e %13.6e %13.6e %+8.4f%% %9.2e %8.3f %8.3f %s"
              % (kind, numtaps, err, our_err, ref_err, 100 * (err / ref_err - 1), err / delta - 1,
                 seconds, scipy_seconds, "" if ok else "FAIL"))
    print("%d designs; time %.2f s, scipy.signal.remez %.2f s" % (len(rows), ours_total, scipy_total))
    if failures:
        print("%d design(s) not within %.1f%% of scipy.signal.remez, or err not the taps' error"
              % (failures, 100 * ALLOWED_ABOVE_SCIPY))
        return 1
    print("every design within %.1f%% of scipy.signal.remez, err the taps' measured error"
          % (100 * ALLOWED_ABOVE_SCIPY))
    return 0


if __name__ == "__main__":
    # scipy warns when it stops at its iteration limit; that is no reference.
    warnings.simplefilter("error")
    sys.exit(main(sys.argv[1]))
