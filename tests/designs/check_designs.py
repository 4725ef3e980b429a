"""Checks the designs of one request set against their own taps and the peers.

    check_designs.py SET REQUESTS RESULTS [--repeats N] [--ids ID,...] [--quiet]

SET is a, b, c, d, h or r (tests/designs/request_sets.py says what each holds);
REQUESTS is its file in tests/designs/sets/, RESULTS what run_requests.m
wrote for it.  Every filter is measured from its taps by measure.py, which
shares nothing with the designer.  scipy.signal.remez designs each request
that means the same thing to it, at its defaults (timed: the median of N
calls after a warm-up, in this process) and at grid densities 16, 32, 64
and 128 with maxiter 250; Octave signal's remez designs were made by the
runner (roles signal16 ...).  A peer "designs" a request when it returns
taps without error or warning whose measured error is within 10% of their
own lower bound (below that they are no design of this request: Octave
signal's differentiators come out so); every peer's taps count towards
the best error all the same.

Checks, per design (a failing one prints FAIL and the run exits 1):
  - remez_fir returned a design: no error, no warning, converged, n + 1
    taps, exactly (anti)symmetric;
  - err is the taps' measured error: |err - measured| <= 1e-6 measured,
    beside a few units of rounding in the amplitude's sum;
  - sets a and b: the measured error is at most 0.1% above the best
    measured error of the peers that design the request; where none does
    (set b), and always in sets d, h and r, the design is equiripple: its error
    alternates in sign at r + 1 peaks with |E| >= (1 - 1e-3) err.  Any r + 1
    such points prove err <= optimum / (1 - 1e-3): the same 0.1% from the
    optimum that the peers' comparison asks for;
  - sets d, h and r: err is within 1e-6 of the levelled bound delta (or
    of what rounding alone can move the taps' error by, where that is
    more), so the exchange converged; in sets h and r a request may instead
    be answered as beyond double precision (remez_fir:belowRounding, or
    the best taps with the warning remez_fir:roundingLevel, with their
    figures), as may a request of sets a and b that no peer designs;
  - set c: the design at the order found meets every deviation (each
    band's largest |D - A| at most dev, to 1e-6 relative: the measurement's
    own agreement), and the lower orders it may take (n - 1 where that
    parity is possible for 'minorder', n - 2) provably do not: their
    designs with weights 1/dev have r + 1 alternating peaks of weighted
    error above 1, so no design of that order meets every deviation.
Times are printed (ratios to scipy's at its defaults), never checked.
"""
import argparse
import math
import os
import statistics
import sys
import time
import warnings

import numpy as np
import scipy.signal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402
import request_sets  # noqa: E402

SAME_ERROR = 1e-6          # err against the taps' measured error, relative
NEAR_PEER = 1e-3           # above the peers' best, relative
LEVEL = 1e-3               # equiripple: alternation at (1 - LEVEL) err
PEER_DESIGNS = 0.1         # a peer's err within 10% of its own lower bound
MEETS = 1e-6               # band deviation against dev, relative
SCIPY_DENSITIES = (16, 32, 64, 128)
LEVELLED = 1e-6            # err against the levelled bound, relative (sets d and h)
NO_PEERS = ("d", "h", "r")  # sets too long for the peers here
# Requests of set r known not to pass yet (none at present): printed as
# KNOWN with what fails, not counted as failures; one that passes says so,
# to be taken off this list.
KNOWN = set()


class Request:
    def __init__(self, row):
        num = lambda s: [float(x) for x in s.split(",")] if s else []
        self.id, self.mode, self.ftype = row["id"], row["mode"], row["ftype"]
        self.n = int(row["n"]) if row["n"] else None
        self.f, self.a, self.w, self.dev = num(row["f"]), num(row["a"]), num(row["w"]), num(row["dev"])
        self.fs = float(row["fs"]) if row["fs"] else None
        self.tags = row["tags"].split(",") if row["tags"] else []
        self.antisymmetric = self.ftype != "bandpass"

    def bands(self, weights=None):
        return measure.request_bands(self.f, self.a, self.w if weights is None else weights,
                                     self.ftype, self.fs)

    def scipy_form(self, numtaps, weights=None):
        """scipy.signal.remez's arguments for this request, or None where it
        means another thing there: it takes one desired value per band, and
        its differentiator's desired value is the slope in cycles per
        sample (D = desired f / fs) with the weight divided by f / fs on
        bands of nonzero desired value (so such a band's weight is w/2)."""
        bands = self.bands(weights)
        desired, weight = [], []
        for b in bands:
            if self.ftype == "differentiator" and b.relative:
                if not b.proportional or b.hi == 0:
                    return None
                desired.append(2 * b.a_hi / b.hi)
                weight.append(b.weight / 2)
            elif b.a_lo == b.a_hi:
                desired.append(b.a_lo)
                weight.append(b.weight)
            else:
                return None
        fs = self.fs if self.fs is not None else 2.0
        ftype = {"bandpass": "bandpass", "hilbert": "hilbert", "differentiator": "differentiator"}[self.ftype]
        return dict(numtaps=numtaps, bands=self.f, desired=desired, weight=weight, type=ftype, fs=fs)


class Result:
    def __init__(self, cols):
        (self.id, self.role, self.status, self.message, order, err, delta, it, conv, self.type,
         seconds, taps) = (cols + [""] * 12)[:12]
        self.order = int(order) if order else None
        self.err, self.delta, self.seconds = float(err or "nan"), float(delta or "nan"), float(seconds or "nan")
        self.iter, self.converged = int(it or -1), int(conv or -1)
        self.h = np.array([float(x) for x in taps.split(",")]) if taps else np.zeros(0)


def read_results(path):
    out = {}
    with open(path) as fh:
        for line in fh:
            if line.strip():
                r = Result(line.rstrip("\n").split("\t"))
                out.setdefault(r.id, {})[r.role] = r
    return out


class Peer:
    """One peer design: who, its measurement, whether it designs the request."""

    def __init__(self, who, h, m, clean):
        self.who, self.h, self.m = who, h, m
        lb = m.lower_bound()
        self.designs = clean and np.isfinite(m.err) and lb > 0 and m.err <= (1 + PEER_DESIGNS) * lb


def call_scipy(kw, **extra):
    """(taps or None, clean, seconds)."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        start = time.perf_counter()
        try:
            h = scipy.signal.remez(**kw, **extra)
        except ValueError:
            return None, False, time.perf_counter() - start
        seconds = time.perf_counter() - start
    clean = not caught and np.all(np.isfinite(h))
    return h, clean, seconds


def scipy_peers(req, bands, numtaps, repeats, weights=None):
    """scipy's designs of the request and the median time of its default call."""
    kw = req.scipy_form(numtaps, weights)
    if kw is None:
        return [], None
    peers = []
    h, clean, first = call_scipy(kw)
    seconds = None
    if h is not None:
        times = [call_scipy(kw)[2] for _ in range(repeats)] or [first]
        seconds = statistics.median(times)
        peers.append(Peer("scipy", h, measure.measure(h, bands, req.antisymmetric), clean))
    for g in SCIPY_DENSITIES:
        h, clean, _ = call_scipy(kw, grid_density=g, maxiter=250)
        if h is not None:
            peers.append(Peer("scipy%d" % g, h, measure.measure(h, bands, req.antisymmetric), clean))
    return peers, seconds


def signal_peers(req, bands, results):
    """Octave signal's designs, as the runner recorded them.  Its
    antisymmetric taps have the other sign (a requested +1 comes out -1):
    they are measured negated, which is the same filter up to that sign."""
    peers = []
    sign = -1.0 if req.antisymmetric else 1.0
    for role in sorted(results, key=lambda s: (len(s), s)):
        r = results[role]
        if not role.startswith("signal") or len(r.h) != (req.n or 0) + 1 or not np.all(np.isfinite(r.h)):
            continue
        h = sign * r.h
        peers.append(Peer(role, h, measure.measure(h, bands, req.antisymmetric), r.status == "ok"))
    return peers


def design_problems(req, d, m, order):
    """What is wrong with remez_fir's own result, beside the comparisons."""
    if d is None:
        return ["no result recorded"]
    if d.status != "ok":
        return ["%s: %s" % (d.status, d.message[:150])]
    problems = []
    if d.converged == 0:
        problems.append("not converged")
    if len(d.h) != order + 1:
        problems.append("%d taps for order %d" % (len(d.h), order))
    if m is not None and m.asymmetry != 0:
        problems.append("taps not exactly %ssymmetric (by %.1e)" % ("anti" if req.antisymmetric else "", m.asymmetry))
    if m is not None and not abs(d.err - m.err) <= SAME_ERROR * m.err + m.rounding():
        problems.append("err %.9e is not the taps' measured %.9e" % (d.err, m.err))
    return problems


def ripple_level(m):
    """How far below err an alternation may lie: LEVEL, or what rounding
    alone can move the error by, where that is more (taps whose sum of
    magnitudes dwarfs the ripple, as with wide free regions)."""
    return max(LEVEL, m.rounding() / m.err) if m.err > 0 else LEVEL


def equiripple(m):
    return m.alternations((1 - ripple_level(m)) * m.err) >= m.r + 1


def check_order_set(name, reqs, results, repeats, quiet):
    failures, unmet, times = 0, 0, []
    rows_ok = {}
    print("%-16s %-22s %5s %12s %12s %9s %-9s %9s %9s %8s %8s" % (
        "request", "tags", "n", "err", "peers' best", "vs best", "peer", "alt/r+1", "err/lb-1",
        "ms", "scipy ms"))
    for req in reqs:
        res = results.get(req.id, {})
        d = res.get("design")
        bands = req.bands()
        m = None
        if d is not None and d.status == "ok" and len(d.h):
            m = measure.measure(d.h, bands, req.antisymmetric)
        problems = design_problems(req, d, m, req.n)
        peers, scipy_s = ([], None) if name in NO_PEERS else scipy_peers(req, bands, req.n + 1, repeats)
        peers += signal_peers(req, bands, res)
        best = min((p.m.err for p in peers), default=math.inf)
        best_who = min(peers, key=lambda p: p.m.err).who if peers else "-"
        designed = any(p.designs for p in peers)
        rel = alt = gap = None
        below = d is not None and ((d.status == "error" and d.message.startswith("remez_fir:belowRounding")) or
                                   (d.status == "warning" and d.message.startswith("remez_fir:roundingLevel")))
        if below and not designed and name != "d":
            # No design in double precision, and no peer has one either:
            # the identified error, or the best taps with the warning that
            # says so, is the answer.
            problems = []
        if m is not None:
            alt = m.alternations((1 - ripple_level(m)) * m.err)
            lb = m.lower_bound()
            gap = m.err / lb - 1 if lb > 0 else math.inf
            if math.isfinite(best):
                rel = m.err / best - 1
            if designed and not m.err <= (1 + NEAR_PEER) * best:
                problems.append("%.4f%% above the peers' best" % (100 * rel))
            if (not designed or name in NO_PEERS) and not equiripple(m):
                problems.append("%s: %d alternations at the maximum, r + 1 = %d" % (
                    "no peer designs it" if not designed else "not equiripple", alt, m.r + 1))
            if name in NO_PEERS and not d.err <= (1 + max(LEVELLED, m.rounding() / m.err)) * d.delta:
                problems.append("err %.9e is %.3g above the levelled bound %.9e" % (d.err, d.err / d.delta - 1,
                                                                                    d.delta))
        ok = not problems
        known = req.id in KNOWN
        failures += not ok and not known
        unmet += not ok and known
        for tag in req.tags[:1]:
            rows_ok.setdefault(tag, [0, 0])
            rows_ok[tag][0] += 1
            rows_ok[tag][1] += ok
        if d is not None and d.status == "ok":
            times.append((req.n, d.seconds, scipy_s))
        if quiet and ok and not known:
            continue
        verdict = ("KNOWN " if known else "FAIL ") + "; ".join(problems) if problems else (
            "passes now: take it off KNOWN in check_designs.py" if known else "")
        print("%-16s %-22s %5d %12.6e %12.6e %9s %-9s %9s %9s %8.2f %8s %s" % (
            req.id, ",".join(req.tags)[:22], req.n, m.err if m else float("nan"), best,
            "-" if rel is None else "%+.4f%%" % (100 * rel), best_who if designed else "(none)",
            "-" if alt is None else "%d/%d" % (alt, m.r + 1), "-" if gap is None else "%.2e" % gap,
            1e3 * d.seconds if d is not None else float("nan"),
            "-" if scipy_s is None else "%.2f" % (1e3 * scipy_s), verdict))
    print("rows: " + ", ".join("%s %d/%d" % (t, v[1], v[0]) for t, v in rows_ok.items()))
    print_times(times)
    return failures, len(reqs), unmet


def print_times(times):
    both = [(n, ours, theirs) for n, ours, theirs in times if theirs is not None]
    if not both:
        if times:
            print("time per design: median %.2f ms over %d designs (no scipy times)"
                  % (1e3 * statistics.median(t[1] for t in times), len(times)))
        return
    for label, sel in (("all", both), ("orders >= 300", [t for t in both if t[0] >= 300])):
        if sel:
            ours = statistics.median(t[1] for t in sel)
            theirs = statistics.median(t[2] for t in sel)
            print("time per design, %s (%d designs): median %.3f ms, scipy.signal.remez at its defaults "
                  "%.3f ms: ratio %.2f" % (label, len(sel), 1e3 * ours, 1e3 * theirs, ours / theirs))


def check_minorder_set(reqs, results, repeats, quiet):
    failures = 0
    print("%-6s %-22s %5s %-40s %-40s" % ("request", "tags", "order", "ripple / dev per band", "lower orders"))
    for req in reqs:
        res = results.get(req.id, {})
        d = res.get("design")
        problems, notes = [], []
        order = d.order if d is not None else None
        weights = [1.0 / x for x in req.dev]
        bands = req.bands(weights)
        m = None
        if d is None or d.status != "ok":
            problems.append("no design: %s" % ("no result" if d is None else d.message[:150]))
        else:
            m = measure.measure(d.h, bands, req.antisymmetric)
            if len(d.h) != order + 1:
                problems.append("%d taps for order %d" % (len(d.h), order))
            if m.asymmetry != 0:
                problems.append("taps not exactly (anti)symmetric")
            if d.converged == 0:
                problems.append("not converged")
            parity = {"mineven": 0, "minodd": 1}.get(req.mode)
            if parity is not None and order % 2 != parity:
                problems.append("order %d has the wrong parity for %s" % (order, req.mode))
            for k, dev in enumerate(req.dev):
                if not m.band_dev[k] <= dev * (1 + MEETS):
                    problems.append("band %d ripple %.4e above dev %.4e" % (k + 1, m.band_dev[k], dev))
            steps = (2,) if parity is not None else (1, 2)
            for step in steps:
                below = res.get("below%d" % step)
                lower = order - step
                if lower < 1:
                    continue
                lb = 0.0
                peers, _ = scipy_peers(req, bands, lower + 1, 0, weights)
                cands = [p.h for p in peers]
                if below is not None and below.status == "ok" and len(below.h) == lower + 1:
                    cands.append(below.h)
                elif below is not None and "impossibleResponse" in below.message:
                    notes.append("%d impossible" % lower)
                    continue
                errs = []
                for h in cands:
                    mm = measure.measure(h, bands, req.antisymmetric)
                    lb = max(lb, mm.lower_bound())
                    errs.append(mm.err)
                if errs and min(errs) <= 1:
                    problems.append("order %d meets every deviation too (weighted error %.6f)" % (lower, min(errs)))
                elif lb > 1:
                    notes.append("%d: >= %.4f" % (lower, lb))
                else:
                    problems.append("order %d not shown to miss (lower bound %.6f)" % (lower, lb))
        ok = not problems
        failures += not ok
        if quiet and ok:
            continue
        ripple = "-" if m is None else " ".join("%.3g/%.3g" % (x, y) for x, y in zip(m.band_dev, req.dev))
        print("%-6s %-22s %5s %-40s %-40s %s" % (req.id, ",".join(req.tags)[:22], order if order else "-",
                                                 ripple[:40], " ".join(notes)[:40],
                                                 "" if ok else "FAIL " + "; ".join(problems)))
    return failures, len(reqs)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0],
                                     epilog="See the top of check_designs.py for what is checked.")
    parser.add_argument("set", choices=list("abcdhr"), help="which set: a, b, c, d, h or r")
    parser.add_argument("requests", help="the set's file in tests/designs/sets/")
    parser.add_argument("results", help="what run_requests.m wrote for it")
    parser.add_argument("--repeats", type=int, default=3, metavar="N",
                        help="timed calls of scipy at its defaults after a warm-up (default 3)")
    parser.add_argument("--ids", metavar="ID,...",
                        help="check only these requests of the set (as run_requests' 'ids')")
    parser.add_argument("--quiet", action="store_true", help="print only the failures and the summary")
    args = parser.parse_args(argv[1:])
    reqs = [Request(r) for r in request_sets.read(args.requests)]
    if args.ids:
        wanted = args.ids.split(",")
        unknown = sorted(set(wanted) - {r.id for r in reqs})
        if unknown:
            parser.error("no such request in %s: %s" % (args.requests, ", ".join(unknown)))
        reqs = [r for r in reqs if r.id in wanted]
    results = read_results(args.results)
    if args.set == "c":
        failures, total = check_minorder_set(reqs, results, args.repeats, args.quiet)
        unmet = 0
    else:
        failures, total, unmet = check_order_set(args.set, reqs, results, args.repeats, args.quiet)
    print("set-%s: %d passed, %d failed%s" % (args.set, total - failures - unmet, failures,
                                            ", %d known not to pass yet" % unmet if unmet else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
