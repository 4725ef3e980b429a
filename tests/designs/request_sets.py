"""The design request sets, made reproducibly from fixed seeds.

    python3 tests/designs/request_sets.py write    rewrite tests/designs/sets/*.tsv
    python3 tests/designs/request_sets.py check    fail unless the files are what
                                               this script makes

One line per request, tab-separated, lists comma-separated:
    id  mode  n  ftype  f  a  w  fs  dev  tags
mode is `order` (remez_fir (n, f, a, w, ftype, 'fs', fs)) or `minorder`,
`mineven`, `minodd` (remez_fir (mode, f, a, dev, ...), with n the starting
order of {'minorder', n} when given); f and a are the band edges and the
amplitudes at them, in Hz when fs is given (else 1 = Nyquist); an empty w,
fs or dev is left out of the call.  tags name what the request stands for.

Set a: lowpass, highpass, bandpass and bandstop filters of odd and even
length, orders 10 to 400, transition bands 0.002 to 0.8 of Nyquist,
weights 1 to 1000: four named requests, five at the ends of those ranges,
the earlier sweep and design table, 100 random ones and 30 random ones with a band narrower than 0.03
hugging 0 or Nyquist.  The random orders and transitions keep the usual
estimate of the attenuation, 14.6 n df + 13 dB (df the narrowest
transition in cycles per sample), between 15 and 120 dB: a wider
transition at a higher order asks for a ripple below rounding.
Set b: multiband (4 to 8 bands, and a comb of 50), a band three doubles
wide, bands off 0 and Nyquist, sloped bands,
Hilbert transformers of odd and even length, differentiators over the full
band and over part of it, and edges in Hz with 'fs'.
Set c: minimum-order requests with a deviation per band.
Set d: orders 2,000, 5,000 and 10,000, lowpass and bandpass, 60 to 90 dB.
Set g: the generalized forms, with mode naming the form and dev holding its
cell (comma-separated) or, for `estimate`, the deviations: `constrained`
(remez_fir (n, f, a, w, {'w','c',...}), w the bounds of the 'c' bands),
`groups` (w, {'e1','e2',...}), `edges` (remez_fir (n, f, a, {'n','s','f',
'i',...}, w)), `response` (remez_fir (n, f, {@shaped_response, KIND}, w),
KIND in dev), `minphase` and `estimate` (remez_order (f, a, dev, fs) handed
to remez_fir).
Set e (the speed benchmark's, bench/design_speed.sh): 40 random requests
in each band of orders, 10-99, 100-299 and 300-1,000, lowpass, highpass,
bandpass, bandstop and five-band, 20 to 100 dB by the estimate, weights 1
to 30.
Set h (hard, in the design stage): requests that used to stop far above
their levelled bound: order 5,000 and 10,000 bandpass with transitions of
0.0016, weights 10 1 10, and a five-band of order 5,000 with transitions
of 0.0012, amplitudes 1 0 .5 0 1 and weights 1 10 2 10 1 (symmetric about
f = 1/2), and Hilbert transformers of order 3,000 and 10,000 on
[t/2, 1 - t/2], t = 6.4/n.
Set r (hard random, in the stage): 50
random requests of orders 1,000 to 4,000 with 2 to 4 bands
of alternating amplitudes 1 and 0 whose transitions differ: the narrowest
4 to 10 taps' worth (a width of 2 k / n for k taps' worth: 60 to 160 dB
by the estimate), each other one up to 40; weights 1 to 30.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SETS = os.path.join(HERE, "sets")
COLUMNS = ("id", "mode", "n", "ftype", "f", "a", "w", "fs", "dev", "tags")

NAMED = [
    (29, [0, .0120546, .269805, .586676, .972055, 1], [0, 0, 1, 1, 0, 0], [1, 7.28667, 1]),
    (48, [2 * x for x in (0, .358631, .397411, .407411, .476482, .5)], [0, 0, 1, 1, 0, 0], [32.54, 69.82, 6.75]),
    (61, [0, .05, .13838, .89706, .98544, 1], [0, 0, 1, 1, 0, 0], [1, 20.2, 1]),
    (10, [0, .05, .15, .3, .95, 1], [0, 0, 1, 1, 0, 0], []),
]

# The ends of the ranges: the narrowest and the widest transition band, a
# weight of 1000, at the highest and the lowest orders.
EXTREMES = [
    (400, [0, 0.3, 0.302, 1], [1, 1, 0, 0], [1, 1]),
    (10, [0, 0.1, 0.9, 1], [1, 1, 0, 0], [1, 1000]),
    (11, [0, 0.05, 0.85, 1], [1, 1, 0, 0], [1000, 1]),
    (400, [0, 0.6, 0.602, 1], [0, 0, 1, 1], [1000, 1]),
    (399, [0, 0.2, 0.202, 0.5, 0.502, 1], [0, 0, 1, 1, 0, 0], [1, 1, 1]),
]

# The design table of the main job (examples/design_table.m), each request once.
TABLE = [
    (21, [0, 0.3, 0.5, 1], [1, 0], [1, 1]), (41, [0, 0.4, 0.5, 1], [1, 0], [1, 10]),
    (60, [0, 0.2, 0.3, 1], [1, 0], [1, 1]), (61, [0, 0.2, 0.3, 1], [1, 0], [1, 1]),
    (81, [0, 0.2, 0.3, 1], [1, 0], [1, 1]), (99, [0, 0.2, 0.3, 1], [1, 0], [1, 10]),
    (151, [0, 0.6, 0.64, 1], [1, 0], [10, 1]), (201, [0, 0.4, 0.42, 1], [1, 0], [1, 1]),
    (61, [0, 0.3, 0.4, 1], [0, 1], [10, 1]), (61, [0, 0.5, 0.6, 1], [1, 0], [1, 3]),
    (97, [0, 0.2, 0.3, 1], [1, 0], [1, 1]), (25, [0, 0.2, 0.4, 0.6, 0.8, 1], [0, 1, 0], [1, 1, 1]),
    (51, [0, 0.2, 0.3, 0.6, 0.7, 1], [0, 1, 0], [1, 1, 1]),
    (121, [0, 0.2, 0.28, 0.56, 0.64, 1], [0, 1, 0], [10, 1, 10]),
    (201, [0, 0.4, 0.44, 0.6, 0.64, 1], [0, 1, 0], [1, 1, 3]),
    (81, [0, 0.3, 0.4, 0.6, 0.7, 1], [1, 0, 1], [1, 10, 1]),
]


def num(x):
    """Shortest text that reads back as the same double."""
    return repr(float(x)) if x != int(x) or abs(x) >= 1e15 else str(int(x))


def row(ident, mode, n, ftype, f, a, w=(), fs=None, dev=(), tags=()):
    return {"id": ident, "mode": mode, "n": "" if n is None else str(n), "ftype": ftype,
            "f": ",".join(num(x) for x in f), "a": ",".join(num(x) for x in a),
            "w": ",".join(num(x) for x in w), "fs": "" if fs is None else num(fs),
            "dev": ",".join(num(x) for x in dev), "tags": ",".join(tags)}


def rounded(x, digits=6):
    return round(x, digits)


def kind_of(d):
    if len(d) == 2:
        return "lowpass" if d[0] > d[1] else "highpass"
    if len(d) == 3 and d[1] > max(d[0], d[2]):
        return "bandpass"
    if len(d) == 3 and d[1] < min(d[0], d[2]):
        return "bandstop"
    return "multiband"


def estimate_db(n, transition):
    """The usual attenuation estimate for order n, transition in Nyquist units."""
    return 14.6 * n * transition / 2 + 13


def orders_for(transition, lo_db=15, hi_db=120, lo=10, hi=400):
    n_lo = max(lo, math.ceil((lo_db - 13) / (7.3 * transition)))
    n_hi = min(hi, math.floor((hi_db - 13) / (7.3 * transition)))
    return n_lo, n_hi


def log_uniform(rng, lo, hi):
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


def random_weights(rng, k):
    return [rounded(log_uniform(rng, 1, 1000), 2) if rng.random() < 0.5 else 1 for _ in range(k)]


def random_filter(rng, kind, narrow=False):
    """Edges, desired values per band, weights and order of one random
    request of the given kind; with narrow, the band at 0 or at Nyquist
    is 0.0005 to 0.03 wide."""
    while True:
        t1 = log_uniform(rng, 0.002, 0.8)
        bands = 2 if kind in ("lowpass", "highpass") else 3
        t2 = min(0.8, t1 * log_uniform(rng, 1, 3)) if bands == 3 else 0.0
        widths_needed = t1 + t2 + 0.005 * bands
        if widths_needed >= 0.99:
            continue
        n_lo, n_hi = orders_for(min(t1, t2) if bands == 3 else t1)
        if n_lo > n_hi:
            continue
        if rng.random() < 0.3 and n_hi >= 300:
            n = rng.randint(max(300, n_lo), n_hi)
        else:
            n = rng.randint(n_lo, n_hi)
        free = 1 - t1 - t2
        if narrow:
            edge_band = log_uniform(rng, 0.0005, 0.03)
            if edge_band + 0.005 * (bands - 1) >= free:
                continue
            rest = free - edge_band
            at_zero = rng.random() < 0.5
            if bands == 2:
                widths = [edge_band, rest] if at_zero else [rest, edge_band]
            else:
                split = rng.uniform(0.1, 0.9)
                middle = [rest * split, rest * (1 - split)]
                widths = [edge_band] + middle if at_zero else middle + [edge_band]
        else:
            cuts = sorted(rng.uniform(0, 1) for _ in range(bands - 1))
            parts = [b - a for a, b in zip([0] + cuts, cuts + [1])]
            widths = [0.005 + (free - 0.005 * bands) * p for p in parts]
        gaps = [t1] if bands == 2 else [t1, t2]
        if bands == 3 and rng.random() < 0.5:
            gaps.reverse()
        f = [0.0]
        for i, wd in enumerate(widths):
            f.append(f[-1] + wd)
            if i < len(gaps):
                f.append(f[-1] + gaps[i])
        f = [rounded(x) for x in f]
        f[-1] = 1
        if any(b <= a for a, b in zip(f, f[1:])):
            continue
        d = {"lowpass": [1, 0], "highpass": [0, 1], "bandpass": [0, 1, 0], "bandstop": [1, 0, 1]}[kind]
        if d[-1] != 0 and n % 2:
            n += 1 if n < 400 else -1       # an even length has no gain at Nyquist
        return f, d, random_weights(rng, bands), n


def set_a():
    rows = []
    for i, (n, f, a, w) in enumerate(NAMED):
        rows.append(row("a-named-%d" % (i + 1), "order", n, "bandpass", f, a, w, tags=("named",)))
    for i, (n, f, a, w) in enumerate(EXTREMES):
        rows.append(row("a-ends-%d" % (i + 1), "order", n, "bandpass", f, a, w,
                        tags=("ends", kind_of(a[::2]))))
    with open(os.path.join(HERE, "filters.tsv")) as fh:
        sweep = [line.rstrip("\n").split("\t") for line in fh if line.strip() and not line.startswith("#")]
    for i, (kind, numtaps, f, d, w) in enumerate(sweep):
        f = [float(x) for x in f.split(",")]
        d = [float(x) for x in d.split(",")]
        rows.append(row("a-sweep-%d" % (i + 1), "order", int(numtaps) - 1, "bandpass", f,
                        [x for x in d for _ in (0, 1)], [float(x) for x in w.split(",")],
                        tags=("sweep", kind)))
    for i, (numtaps, f, d, w) in enumerate(TABLE):
        rows.append(row("a-table-%d" % (i + 1), "order", numtaps - 1, "bandpass", f,
                        [x for x in d for _ in (0, 1)], w, tags=("table", kind_of(d))))
    rng = random.Random(20240611)
    kinds = ("lowpass", "highpass", "bandpass", "bandstop")
    for i in range(100):
        kind = kinds[i % 4]
        f, d, w, n = random_filter(rng, kind)
        rows.append(row("a-random-%d" % (i + 1), "order", n, "bandpass", f,
                        [x for x in d for _ in (0, 1)], w, tags=("random", kind)))
    for i in range(30):
        kind = kinds[i % 4]
        f, d, w, n = random_filter(rng, kind, narrow=True)
        if kind in ("lowpass", "bandpass") and rng.random() < 0.5:
            n += -1 if n % 2 == 0 else 0     # even length, half of these
            n = max(n, 11)
        rows.append(row("a-narrow-%d" % (i + 1), "order", n, "bandpass", f,
                        [x for x in d for _ in (0, 1)], w, tags=("narrow", kind)))
    return rows


def random_edges(rng, bands, lo=0.0, hi=1.0, gap=(0.02, 0.1)):
    """Band edges lo..hi for the given number of bands, random transitions."""
    while True:
        gaps = [rng.uniform(*gap) for _ in range(bands - 1)]
        free = hi - lo - sum(gaps)
        if free < 0.03 * bands:
            continue
        cuts = sorted(rng.uniform(0, 1) for _ in range(bands - 1))
        parts = [b - a for a, b in zip([0] + cuts, cuts + [1])]
        widths = [0.02 + (free - 0.02 * bands) * p for p in parts]
        f = [lo]
        for i, wd in enumerate(widths):
            f.append(f[-1] + wd)
            if i < len(gaps):
                f.append(f[-1] + gaps[i])
        f = [rounded(x, 4) for x in f]
        f[0], f[-1] = lo, hi
        if all(b > a for a, b in zip(f, f[1:])):
            return f


def set_b():
    rng = random.Random(20240612)
    rows = []

    def add(tag, n, ftype, f, a, w=(), fs=None):
        rows.append(row("b-%s-%d" % (tag, sum(r["tags"].split(",")[0] == tag for r in rows) + 1),
                        "order", n, ftype, f, a, w, fs, tags=(tag,)))

    levels = (0, 1, 0.5, 2, 0.25)
    for bands in (4, 5, 6, 6, 7, 8, 4, 5, 6, 8, 6, 7):
        f = random_edges(rng, bands)
        d = [rng.choice(levels) for _ in range(bands)]
        while len(set(d)) < 2:
            d = [rng.choice(levels) for _ in range(bands)]
        n = rng.randint(60, 300)
        if d[-1] != 0 and n % 2:
            n += 1
        add("multiband", n, "bandpass", f, [x for x in d for _ in (0, 1)], random_weights(rng, bands))
    # Bands off 0 and Nyquist: the ends are don't-care, so an even length may
    # ask for gain in a band that stops short of Nyquist.
    for kind, bands, n in (("lowpass", 2, 50), ("highpass", 2, 61), ("bandpass", 3, 80), ("bandstop", 3, 101),
                           ("lowpass", 2, 151), ("bandpass", 3, 120), ("multiband", 5, 140), ("highpass", 2, 200)):
        f = random_edges(rng, bands, lo=rounded(rng.uniform(0.02, 0.2), 4), hi=rounded(rng.uniform(0.8, 0.98), 4))
        d = {"lowpass": [1, 0], "highpass": [0, 1], "bandpass": [0, 1, 0], "bandstop": [1, 0, 1],
             "multiband": [1, 0, 0.5, 0, 1]}[kind]
        add("offband", n, "bandpass", f, [x for x in d for _ in (0, 1)], random_weights(rng, bands))
    # Sloped bands: an amplitude that runs linearly across a band.
    sloped = [
        (40, [0, 0.4, 0.5, 1], [1, 0.5, 0, 0]),
        (41, [0, 0.4, 0.5, 1], [0.5, 1, 0, 0]),
        (80, [0, 0.2, 0.3, 0.6, 0.7, 1], [0, 0, 1, 2, 0, 0]),
        (100, [0, 0.3, 0.35, 1], [0, 0, 0.2, 1]),
        (61, [0, 0.25, 0.3, 0.5, 0.55, 1], [1, 1, 0.5, 0.2, 0, 0]),
        (120, [0, 0.1, 0.15, 0.4, 0.45, 0.7, 0.75, 1], [0, 0, 1, 0.5, 0, 0, 0.5, 1]),
        (151, [0, 0.45, 0.5, 1], [2, 1, 0, 0]),
        (30, [0, 0.3, 0.5, 1], [1, 0.8, 0.1, 0]),
        (200, [0.05, 0.3, 0.34, 0.9], [0, 0, 1, 0.25]),
        (90, [0, 0.2, 0.25, 0.5, 0.55, 0.8, 0.85, 1], [1, 0.9, 0, 0, 0.3, 0.6, 0, 0]),
    ]
    for n, f, a in sloped:
        add("sloped", n, "bandpass", f, a, random_weights(rng, len(f) // 2))
    # Hilbert transformers: an odd length (even n) is zero at 0 and Nyquist,
    # an even length only at 0.
    for n, lo, hi, w in ((30, 0.05, 0.95, ()), (64, 0.02, 0.98, ()), (100, 0.1, 0.9, ()), (151 - 1, 0.03, 0.97, ()),
                         (40, 0.1, 0.5, ())):
        add("hilbert-odd", n, "hilbert", [lo, hi], [1, 1], w)
    for n, lo, hi in ((31, 0.05, 1), (65, 0.02, 1), (101, 0.1, 0.9), (149, 0.03, 1), (21, 0.2, 1)):
        add("hilbert-even", n, "hilbert", [lo, hi], [1, 1])
    add("hilbert-even", 59, "hilbert", [0.05, 0.45, 0.55, 1], [1, 1, 0, 0], [1, 10])
    # Differentiators: amplitude proportional to frequency, the error relative.
    for n, c in ((15, math.pi), (31, 1), (63, math.pi), (101, 2)):
        add("diff-full", n, "differentiator", [0, 1], [0, c])
    for n, fp, fst, w in ((30, 0.4, 0.5, (1, 1)), (31, 0.4, 0.5, (1, 1)), (40, 0.3, 0.45, (1, 10)),
                          (61, 0.5, 0.6, (2, 1)), (80, 0.2, 0.3, (1, 5)), (50, 0.9, None, (1,)),
                          (45, 0.7, None, (1,))):
        if fst is None:
            add("diff-partial", n, "differentiator", [0, fp], [0, fp * math.pi], w)
        else:
            add("diff-partial", n, "differentiator", [0, fp, fst, 1], [0, fp * math.pi, 0, 0], w)
    add("diff-partial", 41, "differentiator", [0.1, 0.5, 0.6, 1], [0.1, 0.5, 0, 0], [1, 1])
    # Edges in Hz with 'fs'.
    hz = [
        (60, "bandpass", [0, 9600, 12000, 24000], [1, 1, 0, 0], [1, 10], 48000),
        (81, "bandpass", [0, 4000, 5000, 10000, 11000, 22050], [0, 0, 1, 1, 0, 0], [10, 1, 10], 44100),
        (30, "hilbert", [200, 3800], [1, 1], [], 8000),
        (33, "differentiator", [0, 500], [0, math.pi], [], 1000),
        (51, "differentiator", [0, 150, 200, 500], [0, 0.3 * math.pi, 0, 0], [1, 1], 1000),
        (70, "bandpass", [0, 0.2, 0.3, 0.6, 0.7, 1], [1, 1, 0, 0, 1, 1], [1, 1, 1], 2),
        (101, "bandpass", [100, 20000, 22000, 48000], [1, 0.5, 0, 0], [1, 3], 96000),
        (47, "hilbert", [1000, 22050], [1, 1], [], 44100),
        (120, "bandpass", [0, 3000, 3500, 6000, 6500, 10000, 10500, 16000], [1, 1, 0, 0, 1, 1, 0, 0],
         [1, 5, 1, 5], 32000),
        (200, "bandpass", [0, 0.8, 0.9, 2.5], [0, 0, 1, 1], [1, 1], 5),
    ]
    for n, ftype, f, a, w, fs in hz:
        add("hz", n, ftype, f, a, w, fs)
    # Many bands and a narrow one: a comb of fifty bands 1 0 1 0 ... over
    # [0, 1] (mirrored about 1/2 at the level 1/2), and a stopband three
    # doubles wide, which holds one reference point.
    comb = [k / 99 for k in range(100)]
    for n in (300, 350):
        add("manybands", n, "bandpass", comb, [1, 1, 0, 0] * 25)
    add("narrow", 20, "bandpass", [0, 0.3, 0.45, 0.45 + 3 * 2 ** -54, 0.6, 1], [1, 1, 0, 0, 0, 0])
    return rows


def set_c():
    rows = []
    specs = [
        # mode, start, f, a, dev, fs
        ("minorder", None, [0, 0.3, 0.4, 1], [1, 1, 0, 0], [0.01, 0.001], None),
        ("minorder", None, [0, 0.2, 0.25, 1], [1, 1, 0, 0], [0.001, 0.0001], None),
        ("minorder", None, [0, 0.5, 0.6, 1], [0, 0, 1, 1], [0.001, 0.01], None),
        ("minorder", None, [0, 0.2, 0.3, 0.5, 0.6, 1], [0, 0, 1, 1, 0, 0], [0.001, 0.01, 0.001], None),
        ("minorder", None, [0, 0.2, 0.3, 0.5, 0.6, 1], [1, 1, 0, 0, 1, 1], [0.01, 0.001, 0.01], None),
        ("minorder", None, [0, 0.1, 0.15, 0.3, 0.35, 0.6, 0.65, 1], [1, 1, 0, 0, 1, 1, 0, 0],
         [0.02, 0.002, 0.02, 0.002], None),
        ("minorder", None, [0, 1500, 2000, 4000], [1, 1, 0, 0], [0.05, 0.005], 8000),
        ("minorder", None, [0.05, 0.95], [1, 1], [0.01], None),
        ("minorder", None, [0, 0.35, 0.4, 1], [1, 1, 0, 0], [0.05, 0.05], None),
        ("mineven", None, [0, 0.3, 0.4, 1], [1, 1, 0, 0], [0.01, 0.001], None),
        ("mineven", None, [0, 0.4, 0.45, 1], [0, 0, 1, 1], [0.001, 0.005], None),
        ("mineven", None, [0, 0.25, 0.3, 0.6, 0.65, 1], [1, 1, 0, 0, 1, 1], [0.005, 0.0005, 0.005], None),
        ("mineven", None, [0, 0.15, 0.2, 0.45, 0.5, 1], [0, 0, 1, 1, 0, 0], [0.001, 0.05, 0.001], None),
        ("mineven", None, [0, 0.6, 0.7, 1], [1, 1, 0, 0], [0.02, 0.0002], None),
        ("mineven", None, [0, 6000, 7000, 22050], [1, 1, 0, 0], [0.01, 0.0001], 44100),
        ("minodd", None, [0, 0.3, 0.4, 1], [1, 1, 0, 0], [0.01, 0.001], None),
        ("minodd", None, [0, 0.2, 0.3, 0.5, 0.6, 1], [0, 0, 1, 1, 0, 0], [0.001, 0.01, 0.001], None),
        ("minodd", None, [0, 0.45, 0.5, 1], [1, 1, 0, 0], [0.005, 0.001], None),
        ("minodd", None, [0, 0.1, 0.2, 1], [1, 1, 0, 0], [0.0001, 0.0001], None),
        ("minodd", None, [0.05, 1], [1, 1], [0.005], None),
        ("minorder", 20, [0, 0.3, 0.4, 1], [1, 1, 0, 0], [0.01, 0.001], None),
        ("minorder", 200, [0, 0.2, 0.25, 1], [1, 1, 0, 0], [0.001, 0.0001], None),
        ("minorder", 50, [0, 0.2, 0.3, 0.5, 0.6, 1], [0, 0, 1, 1, 0, 0], [0.001, 0.01, 0.001], None),
        ("minorder", 10, [0, 0.4, 0.5, 1], [0, 0, 1, 1], [0.01, 0.01], None),
    ]
    for i, (mode, start, f, a, dev, fs) in enumerate(specs):
        ftype = "hilbert" if len(f) == 2 else "bandpass"
        d = [a[2 * k] for k in range(len(a) // 2)]
        tags = (mode if start is None else "minorder-start", "hilbert" if ftype == "hilbert" else kind_of(d))
        rows.append(row("c-%d" % (i + 1), mode, start, ftype, f, a, (), fs, dev, tags))
    return rows


def set_d():
    rows = []
    # Kaiser's estimate n = (-20 log10 sqrt(dp ds) - 13) / (14.6 df) with the
    # stopbands weighted 10 (ds = dp / 10, so -20 log10 sqrt(dp ds) = A - 10
    # for an attenuation of A dB): the transition for order n at A dB.
    for kind, n, db in (("lowpass", 2000, 90), ("lowpass", 5000, 75), ("lowpass", 10000, 60),
                        ("bandpass", 2000, 60), ("bandpass", 5000, 90), ("bandpass", 10000, 75)):
        tr = rounded(2 * (db - 10 - 13) / (14.6 * n), 8)
        if kind == "lowpass":
            f, a, w = [0, 0.4, rounded(0.4 + tr, 8), 1], [1, 1, 0, 0], [1, 10]
        else:
            f, a, w = ([0, rounded(0.3 - tr, 8), 0.3, 0.5, rounded(0.5 + tr, 8), 1],
                       [0, 0, 1, 1, 0, 0], [10, 1, 10])
        rows.append(row("d-%s-%d" % (kind, n), "order", n, "bandpass", f, a, w,
                        tags=(kind, "%ddB" % db)))
    return rows


def set_e():
    rows = []
    rng = random.Random(20260126)
    kinds = ("lowpass", "highpass", "bandpass", "bandstop", "fiveband")
    amplitudes = {"lowpass": [1, 0], "highpass": [0, 1], "bandpass": [0, 1, 0], "bandstop": [1, 0, 1],
                  "fiveband": [1, 0, 0.5, 0, 1]}
    for lo, hi in ((10, 99), (100, 299), (300, 1000)):
        for i in range(40):
            kind = kinds[i % len(kinds)]
            d = amplitudes[kind]
            while True:
                n = int(round(log_uniform(rng, lo, hi)))
                if d[-1] != 0 and n % 2:
                    n += 1 if n < hi else -1   # an even length has no gain at Nyquist
                # The narrowest transition for 20 to 100 dB by the estimate;
                # the others up to three times as wide.
                t = (rng.uniform(20, 100) - 13) / (7.3 * n)
                gaps = [min(0.5, t * (1 if g == 0 else log_uniform(rng, 1, 3))) for g in range(len(d) - 1)]
                rng.shuffle(gaps)
                free = 1 - sum(gaps)
                if free < 0.05 * len(d):
                    continue
                cuts = sorted(rng.uniform(0, 1) for _ in range(len(d) - 1))
                parts = [b - a for a, b in zip([0] + cuts, cuts + [1])]
                widths = [0.01 + (free - 0.01 * len(d)) * p for p in parts]
                f = [0.0]
                for k, wd in enumerate(widths):
                    f.append(f[-1] + wd)
                    if k < len(gaps):
                        f.append(f[-1] + gaps[k])
                f = [rounded(x) for x in f]
                f[-1] = 1
                if all(b > a for a, b in zip(f, f[1:])):
                    break
            w = [rounded(log_uniform(rng, 1, 30), 2) if rng.random() < 0.5 else 1 for _ in d]
            rows.append(row("e-%d-%d" % (lo, i + 1), "order", n, "bandpass", f, [x for x in d for _ in (0, 1)], w,
                            tags=("speed", kind)))
    return rows


def set_h():
    rows = []
    for n in (5000, 10000):
        rows.append(row("h-bandpass-%d" % n, "order", n, "bandpass", [0, 0.2, 0.2016, 0.5, 0.5016, 1],
                        [0, 0, 1, 1, 0, 0], [10, 1, 10], tags=("bandpass", "reported")))
    f = [0]
    for edge in (0.2, 0.4, 0.6, 0.8):
        f += [rounded(edge - 0.0006), rounded(edge + 0.0006)]
    rows.append(row("h-fiveband-5000", "order", 5000, "bandpass", f + [1], [1, 1, 0, 0, 0.5, 0.5, 0, 0, 1, 1],
                    [1, 10, 2, 10, 1], tags=("multiband", "reported")))
    for n in (3000, 10000):
        t = 6.4 / n
        rows.append(row("h-hilbert-%d" % n, "order", n, "hilbert", [rounded(t / 2, 10), rounded(1 - t / 2, 10)],
                        [1, 1], tags=("hilbert", "reported")))
    return rows


def set_r():
    rows = []
    rng = random.Random(20260127)
    for i in range(50):
        k = rng.randint(2, 4)
        while True:
            n = int(round(log_uniform(rng, 1000, 4000)))
            first = rng.randint(0, 1)
            d = [(b + first) % 2 for b in range(k)]
            if d[-1] != 0 and n % 2:
                n += 1     # an even length has no gain at Nyquist
            narrowest = rng.uniform(4, 10)
            gaps = [2 * narrowest / n] + [2 * log_uniform(rng, narrowest, 40) / n for _ in range(k - 2)]
            rng.shuffle(gaps)
            cuts = sorted(rng.uniform(0.05, 0.95) for _ in range(k - 1))
            f = [0.0]
            for c, g in zip(cuts, gaps):
                f += [rounded(c - g / 2, 8), rounded(c + g / 2, 8)]
            f.append(1)
            if all(b - a > 0.02 for a, b in zip(f[::2], f[1::2])) and all(b > a for a, b in zip(f, f[1:])):
                break
        w = [rounded(log_uniform(rng, 1, 30), 2) for _ in range(k)]
        rows.append(row("r-random-%d" % (i + 1), "order", n, "bandpass", f, [x for x in d for _ in (0, 1)], w,
                        tags=("random", "%dbands" % k)))
    return rows


def set_g():
    rows = []

    def add(mode, n, f, a, w=(), cell=(), ftype="bandpass", fs=None, tags=()):
        rows.append(row("g-%s-%d" % (mode, sum(r["mode"] == mode for r in rows) + 1), mode, n, ftype, f, a, w,
                        fs, (), tags))
        rows[-1]["dev"] = ",".join(str(c) for c in cell)

    lp = [0, 0.4, 0.5, 1]
    # Constrained bands: a stopband held at a bound, a passband held, both
    # with a third band minimised, odd and even orders.
    for n, b in ((40, 0.001), (41, 0.01), (60, 0.0001), (100, 1e-5), (30, 0.05)):
        add("constrained", n, lp, [1, 1, 0, 0], [1, b], ("w", "c"), tags=("stopband",))
    for n, b in ((40, 0.001), (61, 0.01), (80, 0.0005)):
        add("constrained", n, lp, [1, 1, 0, 0], [b, 1], ("c", "w"), tags=("passband",))
    add("constrained", 80, [0, 0.2, 0.3, 0.5, 0.6, 1], [0, 0, 1, 1, 0, 0], [1e-4, 1, 1e-3], ("c", "w", "c"),
        tags=("bandpass",))
    add("constrained", 120, [0, 0.25, 0.3, 0.6, 0.65, 1], [1, 1, 0, 0, 0.5, 0.5], [1, 1e-4, 1],
        ("w", "c", "w"), tags=("multiband",))
    # Independent errors.
    add("groups", 40, lp, [1, 1, 0, 0], [1, 10], ("e1", "e2"), tags=("lowpass",))
    add("groups", 60, [0, 0.2, 0.3, 0.5, 0.6, 1], [0, 0, 1, 1, 0, 0], [1, 1, 1], ("e1", "e2", "e1"),
        tags=("bandpass",))
    add("groups", 80, [0, 0.3, 0.4, 0.6, 0.7, 1], [1, 1, 0, 0, 1, 1], [1, 10, 1], ("e1", "e2", "e3"),
        tags=("bandstop",))
    # Single-point bands and forced points.
    add("edges", 42, [0, 0.2, 0.25, 0.3, 0.5, 0.55, 0.6, 1], [1, 1, 0, 1, 1, 0, 1, 1],
        cell=("n", "n", "s", "n", "n", "s", "n", "n"), tags=("single",))
    add("edges", 82, [0, 0.055, 0.06, 0.1, 0.15, 1], [0, 0, 0, 0, 1, 1], cell=("n", "i", "f", "n", "n", "n"),
        tags=("forced",))
    add("edges", 50, lp, [1, 1, 0, 0], [1, 10], ("f", "n", "f", "n"), tags=("forced",))
    add("edges", 61, [0, 0.3, 0.4, 0.7, 0.85], [1, 1, 0, 0, 0], [1, 4, 1], ("n", "n", "n", "n", "s"),
        tags=("single",))
    add("edges", 70, [0, 0.3, 0.4, 1], [0, 0, 1, 1], [10, 1], ("f", "f", "n", "n"), tags=("forced",))
    add("edges", 40, [0, 0.4, 0.45, 0.5, 1], [1, 1, 0, 0, 0], [1, 1, 1], ("n", "f", "s", "n", "n"),
        tags=("single", "forced"))
    # Responses given as functions of frequency.
    add("response", 40, lp, [1, 1, 0, 0], [1, 1], ("taper",), tags=("taper",))
    add("response", 53, [0, 0.3, 0.33, 0.77, 0.8, 1], [0, 0, 1, 1, 0, 0], [2, 2, 1], ("taper",), tags=("taper",))
    add("response", 60, [0, 0.5, 0.6, 1], [1, 1, 0, 0], [1, 1], ("cosine",), tags=("cosine",))
    add("response", 50, [0, 0.45, 0.55, 1], [1, 1, 0, 0], [1, 10], ("invsinc",), tags=("invsinc",))
    # Minimum phase, to order 1000.
    for n, tr, w in ((30, 0.1, 10), (61, 0.06, 1), (200, 0.03, 10), (1000, 0.006, 10)):
        add("minphase", n, [0, 0.4, 0.4 + tr, 1], [1, 1, 0, 0], [1, w], tags=("lowpass",))
    add("minphase", 120, [0, 0.2, 0.25, 0.5, 0.55, 1], [0, 0, 1, 1, 0, 0], [10, 1, 10], tags=("bandpass",))
    # The order estimate handed to remez_fir.
    for f, a, dev, fs in (([1500, 2000], [1, 0], [0.01, 0.001], 8000), ([0.3, 0.35], [1, 0], [0.001, 0.0001], None),
                          ([0.2, 0.25, 0.5, 0.6], [0, 1, 0], [0.001, 0.01, 0.001], None),
                          ([0.3, 0.4], [0, 1], [0.0001, 0.001], None)):
        rows.append(row("g-estimate-%d" % (sum(r["mode"] == "estimate" for r in rows) + 1), "estimate", None,
                        "bandpass", f, a, (), fs, dev, ("estimate",)))
    return rows


MAKERS = {"a": set_a, "b": set_b, "c": set_c, "d": set_d, "e": set_e, "g": set_g, "h": set_h, "r": set_r}


def text(rows):
    return "#" + "\t".join(COLUMNS) + "\n" + "".join("\t".join(r[c] for c in COLUMNS) + "\n" for r in rows)


def read(path):
    """The requests of a set file, as dicts of their columns."""
    with open(path) as fh:
        lines = [line.rstrip("\n") for line in fh if line.strip() and not line.startswith("#")]
    return [dict(zip(COLUMNS, line.split("\t"))) for line in lines]


def main(argv):
    if len(argv) != 2 or argv[1] not in ("write", "check"):
        print(__doc__)
        return 2
    stale = []
    os.makedirs(SETS, exist_ok=True)
    for name, make in MAKERS.items():
        path = os.path.join(SETS, name + ".tsv")
        content = text(make())
        if argv[1] == "write":
            with open(path, "w") as fh:
                fh.write(content)
        elif not os.path.exists(path) or open(path).read() != content:
            stale.append(path)
    if stale:
        print("requests: not what tests/designs/request_sets.py makes: %s" % ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
