"""Times scipy.signal.remez on the filter requests of the design table.

Reads lines of kind, taps, band edges (1 = Nyquist), desired value per band
and weights (tab-separated, commas within) and prints, per line, the seconds
that scipy.signal.remez takes for that filter at its default grid density,
or nan when it does not converge.  The design table prints them beside its
own times.
"""
import sys
import time
import warnings

import scipy.signal


def main(path):
    warnings.simplefilter("error")
    with open(path) as f:
        for line in f:
            if not line.strip():
                continue
            _kind, numtaps, edges, desired, weights = line.rstrip("\n").split("\t")[:5]
            args = (int(numtaps), [float(x) for x in edges.split(",")],
                    [float(x) for x in desired.split(",")])
            start = time.perf_counter()
            try:
                scipy.signal.remez(*args, weight=[float(x) for x in weights.split(",")], fs=2.0)
                print("%.6f" % (time.perf_counter() - start))
            except (ValueError, RuntimeWarning):
                print("nan")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
