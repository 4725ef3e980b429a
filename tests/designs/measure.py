"""The weighted error of a linear-phase FIR filter, measured from its taps.

Nothing here knows how a filter was designed: given the taps h and the
request (band edges, amplitudes at the edges, weights, filter type and
sampling rate), it computes the amplitude A(w) from h, the desired
response D (linear across each band), the weight W, and the largest
|W (D - A)| over every band, edges included.

Amplitude.  H(e^jw) = sum h(m) e^{-jwm}, m = 0..n.  Symmetric taps give
H = e^{-jwn/2} A(w) with A(w) = sum h(m) cos((n/2 - m) w); antisymmetric
taps give H = j e^{-jwn/2} A(w) with A(w) = sum h(m) sin((n/2 - m) w),
which is the sign of scipy.signal.remez's 'hilbert' and 'differentiator'
taps (a requested amplitude of +1 comes out as +1).  The taps are taken in
mirrored pairs, so taps that are not exactly (anti)symmetric are measured
by their (anti)symmetric part; `asymmetry` reports how far they are off.

Weight.  W = w(k) on band k, or w(k)/f on a differentiator's band of
nonzero amplitude (f in 0..1, 1 = Nyquist), whose error is then the
relative one; at f = 0 the limit is taken (A/f computed through sinc).

Every peak is found.  Each band is sampled at Chebyshev points of the band
(dense towards both edges, where the last ripple next to a transition band
is far narrower than pi/n: its width falls as 1/n^2) and at uniform
points, both many per coefficient, plus the edges; every local maximum of
|E| among the samples is refined by safeguarded Newton steps on E within
its two neighbouring samples, and the measured error is the largest value
at any point evaluated.  So it is always the error at a real frequency
(never an extrapolated one), and it can only miss a peak that lies between
two samples without showing in either.

Alternation.  For r amplitude coefficients (n/2 + 1 for even n symmetric,
(n + 1)/2 for odd n, n/2 for even n antisymmetric, (n + 1)/2 for odd n
antisymmetric) the best design's error alternates in sign at r + 1 points
or more at its maximum; any r + 1 points of alternating sign where |E| >= L
prove that no design beats L (de la Vallee Poussin).  `lower_bound` is the
largest such L among the refined peaks, so err / lower_bound - 1 bounds how
far these taps are from the optimum, whoever designed them.
"""
import math

import numpy as np

EPS = np.finfo(float).eps

# Samples per coefficient and per pi (uniform), and Chebyshev points per
# band per coefficient: the middle of a band then has at least 10 samples
# between neighbouring extrema, the last ripple at an interior edge about
# a hundred.
UNIFORM_DENSITY = 16
CHEBYSHEV_DENSITY = 16
# Peaks whose sampled |E| is at least this fraction of the largest sample
# are refined: the samples fall at most a few percent below a peak, so every
# peak near the maximum is refined, and the alternation count at the
# maximum sees true values.
REFINE_FRACTION = 0.5
NEWTON_STEPS = 40
CHUNK = 2048


class Band:
    """One band in Nyquist units: edges lo <= hi, amplitudes at the edges,
    weight, and whether the weight is divided by f (a differentiator's
    band of nonzero amplitude)."""

    def __init__(self, lo, hi, a_lo, a_hi, weight, relative):
        self.lo, self.hi, self.a_lo, self.a_hi = float(lo), float(hi), float(a_lo), float(a_hi)
        self.weight, self.relative = float(weight), bool(relative)
        # D/f is constant on a band through the origin: a_lo/lo == a_hi/hi, or
        # lo = 0 with a_lo = 0.
        self.proportional = relative and (a_lo * hi == a_hi * lo)

    def desired(self, f):
        if self.hi == self.lo:
            return np.full_like(f, self.a_lo)
        return self.a_lo + (self.a_hi - self.a_lo) * ((f - self.lo) / (self.hi - self.lo))

    def slope(self):
        """dD/df."""
        return 0.0 if self.hi == self.lo else (self.a_hi - self.a_lo) / (self.hi - self.lo)


def request_bands(edges, amps, weights=None, ftype="bandpass", fs=None):
    """The bands of a request: edges and amplitudes at the edges as given to
    remez_fir (edges in 0..1, or in 0..fs/2 with fs), one weight per band."""
    edges = np.asarray(edges, float)
    if fs is not None:
        edges = edges / (fs / 2.0)
    amps = np.asarray(amps, float)
    k = len(edges) // 2
    weights = np.ones(k) if weights is None or len(weights) == 0 else np.asarray(weights, float)
    diff = ftype == "differentiator"
    return [Band(edges[2 * i], edges[2 * i + 1], amps[2 * i], amps[2 * i + 1], weights[i],
                 diff and (amps[2 * i] != 0 or amps[2 * i + 1] != 0)) for i in range(k)]


def coefficient_count(numtaps, antisymmetric):
    """r: the number of amplitude coefficients of numtaps linear-phase taps."""
    n = numtaps - 1
    if not antisymmetric:
        return n // 2 + 1 if n % 2 == 0 else (n + 1) // 2
    return n // 2 if n % 2 == 0 else (n + 1) // 2


# 2 pi as three parts, the first two of 33 bits: k * part is exact for the
# k of any angle here (below 2^20), so the reduction subtracts exactly.
TWO_PI_PARTS = (float.fromhex("0x1.921fb54400000p+2"), float.fromhex("0x1.0b4611a600000p-32"),
                float.fromhex("0x1.3198a2e037073p-67"))
SPLIT = 134217729.0  # 2^27 + 1


def _reduced_angles(u, q):
    """q t for every t of u and q of q, reduced to about [-pi, pi] to a few
    units of rounding of pi.  The plain product q t carries an error of a
    unit of rounding of q t itself, which at thousands of coefficients
    shifts each term's phase by 1e-12 and, with coefficients far larger
    than the amplitude (a wide transition band), moves the sum by more
    than its own rounding.  Here the product's error is found exactly
    (Dekker's split of t; q has few bits) and 2 pi taken in parts."""
    u = np.asarray(u, float)
    q = np.asarray(q, float)
    x = np.outer(u, q)
    c = SPLIT * u
    hi = c - (c - u)
    lo = u - hi
    error = (np.outer(hi, q) - x) + np.outer(lo, q)
    k = np.round(x / (2 * math.pi))
    p1, p2, p3 = TWO_PI_PARTS
    return (((x - k * p1) - k * p2) - k * p3) + error


class Amplitude:
    """A(w) = sum c(k) cos(q(k) w) (symmetric) or sum c(k) sin(q(k) w)
    (antisymmetric), with q(k) = q0 + k, built from the taps' mirrored pairs."""

    def __init__(self, h, antisymmetric):
        h = np.asarray(h, float).ravel()
        L = len(h)
        self.antisymmetric = bool(antisymmetric)
        sign = -1.0 if antisymmetric else 1.0
        mirrored = h[::-1]
        self.asymmetry = float(np.max(np.abs(h - sign * mirrored))) if L else 0.0
        M = L // 2
        # Pairs h(M - k), h(n - M + k): q = n/2 - (M - k).
        lower = h[:M][::-1]                 # h(M-1), h(M-2), ..., h(0)
        upper = h[L - M:]                   # h(n-M+1), ..., h(n)
        pairs = lower + sign * upper
        if L % 2:
            if antisymmetric:
                self.c, self.q0 = pairs, 1.0
            else:
                self.c, self.q0 = np.concatenate(([h[M]], pairs)), 0.0
        else:
            self.c, self.q0 = pairs, 0.5
        K = len(self.c)
        self.q = self.q0 + np.arange(K)
        self.block = max(1, int(math.ceil(math.sqrt(K))))
        rows = -(-K // self.block) if K else 0
        pad = np.zeros(rows * self.block)
        mats = []
        for v in (self.c, self.c * self.q, self.c * self.q * self.q):
            p = pad.copy()
            p[:K] = v
            mats.append(p.reshape(rows, self.block).T)       # [j, a] = v[block*a + j]
        self.mats = np.concatenate(mats, axis=1) if K else np.zeros((1, 0))
        self.rows = rows
        self.abs_sum = float(np.sum(np.abs(self.c)))

    def sums(self, t):
        """S_p(t) = sum c q^p e^{i q t} for p = 0, 1, 2; each e^{iqt} is the
        product of exp(i (q0 + block*a) t) and exp(i j t), both taken from
        exp directly (no recurrence) at their angles reduced exactly (see
        _reduced_angles), so each term carries a few roundings."""
        t = np.asarray(t, float)
        out = np.zeros((3, len(t)), complex)
        if self.rows == 0:
            return out
        a = self.q0 + self.block * np.arange(self.rows)
        j = np.arange(self.block)
        for s in range(0, len(t), CHUNK):
            u = t[s:s + CHUNK]
            P = np.exp(1j * _reduced_angles(u, a))
            Q = np.exp(1j * _reduced_angles(u, j))
            R = Q @ self.mats
            for p in range(3):
                out[p, s:s + CHUNK] = np.sum(P * R[:, p * self.rows:(p + 1) * self.rows], axis=1)
        return out

    def values(self, t):
        """A, A', A'' at angles t (radians)."""
        S = self.sums(t)
        if self.antisymmetric:
            return S[0].imag, S[1].real, -S[2].imag
        return S[0].real, -S[1].imag, -S[2].real

    def over_t(self, t):
        """A(t)/t through sinc, exact in the limit t -> 0 (antisymmetric)."""
        t = np.asarray(t, float)
        out = np.empty(len(t))
        for s in range(0, len(t), CHUNK):
            u = t[s:s + CHUNK]
            out[s:s + CHUNK] = np.sinc(np.outer(u, self.q) / np.pi) @ (self.c * self.q)
        return out


class Measurement:
    """err (the largest weighted error), per band the weighted error
    band_err and the largest |D - A| band_dev, the refined peaks (angles,
    signed errors, ascending), r, and the asymmetry of the taps."""

    def __init__(self, err, band_err, band_dev, peak_t, peak_e, r, asymmetry, abs_sum, max_weight):
        self.err, self.band_err, self.band_dev = err, band_err, band_dev
        self.peak_t, self.peak_e, self.r = peak_t, peak_e, r
        self.asymmetry, self.abs_sum, self.max_weight = asymmetry, abs_sum, max_weight

    def alternations(self, level):
        """The most points of alternating sign with |E| >= level: the number
        of runs of equal sign among the peaks at or above the level."""
        e = self.peak_e[np.abs(self.peak_e) >= level]
        if len(e) == 0:
            return 0
        s = np.sign(e)
        return int(1 + np.count_nonzero(s[1:] != s[:-1]))

    def lower_bound(self):
        """The largest L with r + 1 alternating peaks at |E| >= L (0 if none):
        no design of these bands and this length has an error below L."""
        levels = np.unique(np.abs(self.peak_e))
        lo, hi = -1, len(levels) - 1
        if hi < 0 or self.alternations(levels[0]) < self.r + 1:
            return 0.0
        lo = 0
        while lo < hi:                      # alternations fall as the level rises
            mid = (lo + hi + 1) // 2
            if self.alternations(levels[mid]) >= self.r + 1:
                lo = mid
            else:
                hi = mid - 1
        return float(levels[lo])

    def rounding(self):
        """What rounding alone can move the error by: a few units of rounding
        per term of the amplitude's sum, weighted."""
        return 32 * EPS * self.abs_sum * self.max_weight


def _band_samples(band, r):
    lo, hi = math.pi * band.lo, math.pi * band.hi
    if hi <= lo:
        return np.array([lo])
    nu = max(3, int(math.ceil((hi - lo) / (math.pi / (UNIFORM_DENSITY * r)))) + 1)
    nc = CHEBYSHEV_DENSITY * (r + 3)
    cheb = lo + (hi - lo) * (0.5 - 0.5 * np.cos(np.pi * np.arange(nc + 1) / nc))
    t = np.unique(np.concatenate((np.linspace(lo, hi, nu), cheb, [lo, hi])))
    t = t[(t >= lo) & (t <= hi)]
    # Two grids can put points a unit of rounding apart (the middle of a
    # band): such a pair would bracket nothing, and a peak beside it would
    # show as no local maximum at all, so only the first of them stays.
    keep = np.concatenate(([True], np.diff(t) > 1e-12 * np.maximum(1.0, np.abs(t[1:]))))
    return t[keep]


def _band_error(amp, band, t, derivatives):
    """E = W (D - A) on band at angles t, and with derivatives E', E''."""
    f = t / math.pi
    w = band.weight
    if not band.relative:
        A, A1, A2 = amp.values(t)
        e = w * (band.desired(f) - A)
        if not derivatives:
            return e, None, None
        return e, w * (band.slope() / math.pi - A1), -w * A2
    # W = w/f = w pi / t:  E = w pi (D/t - A/t).
    small = t * amp.q[-1] < 1.0 if len(amp.q) else np.ones(len(t), bool)
    A, A1, A2 = amp.values(t)
    A_t = np.empty(len(t))
    A_t[small] = amp.over_t(t[small])
    with np.errstate(divide="ignore", invalid="ignore"):
        big = ~small
        A_t[big] = A[big] / t[big]
        if band.proportional:
            D_t = np.full(len(t), (band.a_hi / band.hi if band.hi else 0.0) / math.pi)
        else:
            D_t = band.desired(f) / t
        e = w * math.pi * (D_t - A_t)
        if not derivatives:
            return e, None, None
        D = band.desired(f)
        D1 = band.slope() / math.pi
        G, G1, G2 = D - A, D1 - A1, -A2
        e1 = w * math.pi * (G1 / t - G / t ** 2)
        e2 = w * math.pi * (G2 / t - 2 * G1 / t ** 2 + 2 * G / t ** 3)
    return e, np.nan_to_num(e1), np.nan_to_num(e2)


def _refine(amp, band, lo, hi, t, s, best_t, best_v):
    """Safeguarded Newton on s*E (to be maximised) within [lo, hi] from t,
    keeping the largest s*E evaluated at any point."""
    active = hi > lo
    for _ in range(NEWTON_STEPS):
        if not active.any():
            break
        idx = np.nonzero(active)[0]
        tt = t[idx]
        e, e1, e2 = _band_error(amp, band, tt, True)
        v = s[idx] * e
        better = v > best_v[idx]
        best_v[idx[better]] = v[better]
        best_t[idx[better]] = tt[better]
        g, c = s[idx] * e1, s[idx] * e2
        l, h = lo[idx], hi[idx]
        l = np.where(g > 0, tt, l)
        h = np.where(g > 0, h, tt)
        with np.errstate(divide="ignore", invalid="ignore"):
            step = np.where(c < 0, -g / c, np.nan)
        nt = tt + step
        ok = np.isfinite(nt) & (nt > l) & (nt < h)
        nt = np.where(ok, nt, 0.5 * (l + h))
        done = (np.abs(nt - tt) <= 4 * EPS * np.maximum(1.0, np.abs(tt))) | (h - l <= 4 * EPS * np.maximum(1.0, np.abs(tt)))
        lo[idx], hi[idx], t[idx] = l, h, nt
        active[idx[done]] = False


def measure(h, bands, antisymmetric=False):
    """The Measurement of taps h on bands (see request_bands)."""
    h = np.asarray(h, float).ravel()
    amp = Amplitude(h, antisymmetric)
    r = coefficient_count(len(h), antisymmetric)
    band_err, band_dev, peaks_t, peaks_e = [], [], [], []
    for band in bands:
        t = _band_samples(band, max(r, 1))
        e, _, _ = _band_error(amp, band, t, False)
        a = np.abs(e)
        if not np.all(np.isfinite(a)):
            band_err.append(np.inf)
            band_dev.append(np.inf)
            continue
        # Local maxima of |E| among the samples, the ends against their one
        # neighbour.
        left = np.concatenate(([True], a[1:] >= a[:-1]))
        right = np.concatenate((a[:-1] >= a[1:], [True]))
        cand = np.nonzero(left & right & (a >= REFINE_FRACTION * a.max()))[0]
        lo = t[np.maximum(cand - 1, 0)].copy()
        hi = t[np.minimum(cand + 1, len(t) - 1)].copy()
        s = np.where(e[cand] >= 0, 1.0, -1.0)
        best_t, best_v = t[cand].copy(), a[cand].copy()
        _refine(amp, band, lo, hi, t[cand].copy(), s, best_t, best_v)
        order = np.argsort(best_t)
        peaks_t.append(best_t[order])
        peaks_e.append((s * best_v)[order])
        worst = max(a.max(), best_v.max(initial=0.0))
        band_err.append(float(worst))
        if band.relative:
            # The largest |D - A| sampled (the weight varies across the band).
            band_dev.append(float(np.max(a * (t / math.pi) / band.weight)))
        else:
            band_dev.append(float(worst / band.weight))
    peak_t = np.concatenate(peaks_t) if peaks_t else np.zeros(0)
    peak_e = np.concatenate(peaks_e) if peaks_e else np.zeros(0)
    order = np.argsort(peak_t, kind="stable")
    # The weight's largest size, for the rounding allowance: w, or w/f on a
    # relative band at its lower edge (at most 2r where it starts at 0, A/f
    # being computed through sinc there).
    max_weight = max((b.weight / max(b.lo, 0.5 / max(r, 1)) if b.relative else b.weight for b in bands),
                     default=1.0)
    return Measurement(max(band_err, default=0.0), band_err, band_dev, peak_t[order], peak_e[order],
                       r, amp.asymmetry, amp.abs_sum, max_weight)


def literal_error(h, band, t, antisymmetric):
    """Brute force for the checks of this module: E on band at angles t
    from the frequency response's own sum over all taps (no pairing); on
    relative bands A/t term by term through sinc, so t = 0 is its limit."""
    h = np.asarray(h, float)
    n = len(h) - 1
    out = np.empty(len(t))
    k = n / 2.0 - np.arange(n + 1)
    for s in range(0, len(t), CHUNK):
        u = t[s:s + CHUNK]
        f = u / math.pi
        if band.relative:
            A_t = np.sinc(np.outer(u, k) / math.pi) @ (h * k)
            if band.proportional:
                D_f = np.full(len(u), band.a_hi / band.hi if band.hi else 0.0)
            else:
                D_f = band.desired(f) / f
            out[s:s + CHUNK] = band.weight * (D_f - math.pi * A_t)
            continue
        z = np.exp(1j * np.outer(u, k)) @ h
        A = z.imag if antisymmetric else z.real
        out[s:s + CHUNK] = band.weight * (band.desired(f) - A)
    return out
