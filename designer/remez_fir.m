% REMEZ_FIR  Equiripple linear-phase FIR filter by the Remez exchange.
%
%   h = remez_fir (n, f, a)
%   h = remez_fir (n, f, a, w)
%   h = remez_fir (n, f, a, ftype)
%   h = remez_fir (n, f, a, w, ftype)
%   h = remez_fir (..., {lgrid})
%   h = remez_fir (..., name, value, ...)
%   h = remez_fir ('minorder', f, a, dev, ...)
%   h = remez_fir (n, f, @fresp, w)            [dh, dw] = fresp (n, f, gf, w)
%   h = remez_fir (n, f, a, w, {'w', 'c'})     band 2 constrained: ripple <= w(2)
%   h = remez_fir (n, f, a, w, {'e1', 'e2'})   independent errors, err per group
%   h = remez_fir (n, f, a, {'n','s','f','i',...}, w)  per edge: single-point
%                                              band, forced point, indeterminate
%   h = remez_fir (n, f, a, w, 'minphase')     (or 'maxphase'); 'h' and 'd' as
%                                              'hilbert' and 'differentiator'
%   [h, err, info] = remez_fir (...)
%
%   Designs the linear-phase filter H of order N (N + 1 taps) whose
%   amplitude is closest, in the weighted minimax sense, to the desired
%   amplitude on the bands [F(1) F(2)], [F(3) F(4)], ...  Frequencies run
%   from 0 to 1, where 1 is the Nyquist frequency (or from 0 to FS/2 with
%   the option 'fs').  The desired amplitude runs linearly across band k
%   from A(2k-1) at F(2k-1) to A(2k) at F(2k).  Between the bands, and
%   below the first or above the last, the amplitude is free.
%
%   Inputs:
%     n      the order, a positive integer of any real numeric class
%            (40, int32 (40) and single (40) are the same order; so for
%            n0, lgrid and the options' values).  With symmetric taps an odd
%            order (even length) has zero amplitude at Nyquist; with
%            antisymmetric taps every length is zero at 0, and an even
%            order (odd length) also at Nyquist.
%     f      band edges, an even number of them, increasing strictly.
%     a      the desired amplitude at each edge.
%     w      one positive weight per band ([] for all ones); band k's
%            ripple is err / w(k).
%     ftype  'bandpass' (symmetric taps, the default; 'multiband' is the
%            same), 'hilbert' (antisymmetric taps) or 'differentiator'
%            (antisymmetric
%            taps; in each band of nonzero amplitude the error is
%            weighted by w(k) / f, so that the relative error is
%            equiripple).
%     lgrid  the grid density as a one-element cell, as {16}: the error
%            is measured on lgrid points between neighbouring extremal
%            frequencies (4 to 4096, default 16).
%   Options (names in any case):
%     'fs'       the sampling rate: f is then in the same units, up to
%                fs/2
%     'density'  the grid density, as {lgrid}
%     'maxiter'  the most exchanges (default 100)
%     'tol'      the exchange stops when the largest weighted error is
%                at most (1 + tol) times the levelled error (1e-6)
%     'threads'  threads for a design of order 600 and more (1 to 256;
%                default the cores this process may use, at most 8):
%                the taps are the same for any number.  They are
%                remez_fir's own, started by the call and ended before
%                it returns; the host's own threads (its BLAS, parfor
%                workers) are not counted, so give 1 inside a parfor or
%                beside other busy threads.
%   Each setting is given once: an option repeated, or the grid density
%   both as {lgrid} and by 'density', or two cells of one kind, is
%   badArgument naming both places (MATLAB's name-value arguments would
%   take the last; here which was meant is the caller's to say).
%
%   Minimum order: remez_fir ('minorder', f, a, dev) designs the filter
%   of the smallest order whose ripple in band k is at most dev(k);
%   'mineven' and 'minodd' take only even or odd orders, and
%   {'minorder', n0} starts the search at order n0.  The order is found
%   by designing and measuring, from the usual estimate; info.order says
%   which it is.  ftype, {lgrid} and the options may follow dev.
%
%   Outputs:
%     h     the 1-by-(n+1) taps.
%     err   the largest weighted error w(k) |D(f) - A(f)| of H over the
%           bands, edges included, measured from the taps (w(k) / f for
%           a differentiator's bands): an upper bound of the taps' own
%           error, the rounding of its evaluation allowed for (at most
%           about 1e-9 above it).
%     info  struct: delta (the levelled error of the last reference, a
%           lower bound of the best achievable error, so err / delta - 1
%           bounds how far H is from the optimum), type ('lowpass',
%           'highpass', 'bandpass', 'bandstop', 'multiband', 'flat',
%           'hilbert' or 'differentiator'), order, ripple (per band, the
%           largest |D - A|, or |D - A| / f in a differentiator's bands),
%           iter (exchanges), converged, ext (the extremal frequencies),
%           and the design on its measuring grid: fgrid (frequencies),
%           des (desired amplitude), wt (weight), amp (amplitude of H),
%           error (wt .* (des - amp)), fextr (= ext) and iextr (indices
%           of fextr in fgrid).
%
%   The design is computed by a native engine: the exchange runs on the
%   bands themselves, every extremum of the error refined, and err is
%   measured from the taps.  Orders up to 32768.
%
%   Errors (identifiers remez_fir:*): badArgument (a wrong argument or
%   option, named in the message), impossibleResponse (a nonzero
%   amplitude where the taps force a zero; for the minimum-order forms,
%   where every order of the parities asked does), tooLarge (an order
%   beyond 32768), belowRounding (no design in double precision: the
%   best taps doubles hold are no better than zero taps, or deviations
%   below what doubles resolve), notFinite (the taps or err would lie
%   beyond the range of doubles, or could not be evaluated), tooFewExtrema
%   (the bands hold fewer reference points than the order needs, a band
%   narrower than a sixteenth of their mean spacing holding one, or the
%   error has fewer alternations than the exchange needs), infeasible (no
%   design of the order keeps the constrained bands within their bounds),
%   responseFailed (the response function failed or gave no usable
%   values), noDesign (no order up to 32768 meets the deviations),
%   outOfMemory (not enough memory for the design) and interrupted
%   (Ctrl-C in Octave).  No design with a tap or err that is not finite
%   is ever returned.
%
%   Warnings: remez_fir:noConvergence, the exchange did not converge and
%   the best design found is returned; remez_fir:roundingLevel, the
%   ripple asked for lies below what double precision resolves (a very
%   easy request, or a weight that asks for it), and the best taps found
%   are returned (a design of lower order padded with zeros where that
%   is better), err their measured error.  The amplitude between and
%   beyond the bands is free and never limited: where it is so large
%   that the taps' rounding covers the ripple, the same warning says so
%   with the figures, and where it makes the taps no better than zero
%   taps, belowRounding is the error.  Amplitudes and weights scaled by
%   a power of two give the same design scaled, over the whole range of
%   doubles.  Ctrl-C stops a design in Octave; MATLAB gives a MEX
%   function no way to see it, so there a design runs to its end.
%
%   The minimum-order search reads each trial: a design at rounding
%   level that misses the deviations means the order is too low where
%   its levelled error misses them too, too high where that error lies at
%   the rounding of the amplitude, and otherwise (a large amplitude
%   between the bands) the search goes on up while higher orders come
%   nearer; orders whose first reference already proves they miss are not
%   designed.  The same order comes from any start n0.
%
%   Example:
%     [h, err] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 10]);
%     h = remez_fir (30, [0.1 0.9], [1 1], 'hilbert');
%     h = remez_fir (31, [0 1], [0 pi], 'differentiator');
%     [h, err, info] = remez_fir ('minorder', [0 0.4 0.5 1], [1 1 0 0], [0.01 0.001]);
%
%   See also remez_lowpass, remez_bandpass.

%!test  # the example: 41 taps, err the taps' own error, within 1e-6 of the optimum
%! [h, err, info] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 10]);
%! assert (numel (h), 41);
%! assert (h, fliplr (h));
%! x = [linspace(0, 0.4, 20001), linspace(0.5, 1, 20001)];
%! amp = cos (pi * x' * (-20:20)) * h';
%! e = max ([abs(1 - amp(x <= 0.4)); 10 * abs(amp(x >= 0.5))]);
%! assert (e <= err * (1 + 1e-9) && e >= err * (1 - 1e-6));
%! assert (err >= info.delta && err <= info.delta * (1 + 1e-5));
%! assert (info.type, 'lowpass');
%!test  # the description output: the error on the grid is the taps' error
%! [h, err, info] = remez_fir (30, [0 0.3 0.4 1], [1 1 0 0]);
%! amp = cos (pi * info.fgrid' * (-15:15)) * h';
%! assert (info.amp', amp, 1e-12);
%! assert (info.error, info.wt .* (info.des - info.amp), 1e-12);
%! assert (max (abs (info.error)) <= err && max (abs (info.error)) >= err * (1 - 1e-8));
%! assert (info.fgrid(info.iextr), info.fextr);
%!test  # antisymmetric taps: a Hilbert transformer, odd and even length
%! h = remez_fir (30, [0.1 0.9], [1 1], 'hilbert');
%! assert (h, -fliplr (h), 1e-15);
%! h = remez_fir (31, [0.1 1], [1 1], 'hilbert');
%! assert (h, -fliplr (h), 1e-15);
%!test  # frequencies in Hz
%! h1 = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0]);
%! h2 = remez_fir (40, [0 4000 5000 10000], [1 1 0 0], 'fs', 20000);
%! assert (h2, h1, 1e-14);
%!test  # the smallest order meeting the deviations, and one below does not
%! [h, err, info] = remez_fir ('minorder', [0 0.4 0.5 1], [1 1 0 0], [0.01 0.001]);
%! assert (all (info.ripple <= [0.01 0.001]));
%! [~, ~, below] = remez_fir (info.order - 1, [0 0.4 0.5 1], [1 1 0 0], [1 10]);
%! assert (any (below.ripple > [0.01 0.001]));
%!test  # a constrained stopband: held at its bound, the passband as small as it can be
%! [h, err, info] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 0.001], {'w', 'c'});
%! assert (info.ripple(2) <= 0.001 * (1 + 1e-6));
%! [~, ~, plain] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1, info.ripple(1) / 0.001]);
%! assert (plain.ripple, info.ripple, 1e-5 * info.ripple);
%!test  # a forced point, a single-point band and independent errors
%! h = remez_fir (50, [0 0.4 0.5 1], [1 1 0 0], {'f', 'n', 'f', 'n'}, [1 10]);
%! assert (abs (cos (pi * 0.5 * ((0:50) - 25)) * h'), 0, 1e-14);
%! [h, err] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 10], {'e1', 'e2'});
%! assert (numel (err), 2);
%!test  # a response function is the request it describes
%! fresp = @(n, f, gf, w) deal (double (gf <= 0.4), 1 + 9 * (gf > 0.4));
%! assert (remez_fir (40, [0 0.4 0.5 1], fresp), remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 10]), 1e-12);
%!test  # minimum phase: every zero inside the unit circle, the magnitude of the linear design
%! h = remez_fir (30, [0 0.4 0.5 1], [1 1 0 0], [1 10], 'minphase');
%! assert (max (abs (roots (h))) < 1);
%! assert (fliplr (h), remez_fir (30, [0 0.4 0.5 1], [1 1 0 0], [1 10], 'maxphase'));
%!error id=remez_fir:responseFailed remez_fir (40, [0 0.4 0.5 1], @(n, f, gf, w) error ('boom'))
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 1], {'c', 'c'})
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], {'n', 's', 'n', 'n'})
%!error id=remez_fir:badArgument remez_fir ()
%!test  # an order of any real numeric class, as MATLAB's functions take it
%! h = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0]);
%! assert (remez_fir (int32 (40), [0 0.4 0.5 1], [1 1 0 0]), h);
%! assert (remez_fir (single (40), [0 0.4 0.5 1], [1 1 0 0], 'density', int32 (16)), h);
%!error <got 0.9999999999999998> remez_fir (1 - eps, [0 0.4 0.5 1], [1 1 0 0])
%!error <a second 'fs' \(the first is argument 4\)> remez_fir (40, [0 4 5 10], [1 1 0 0], 'fs', 20, 'fs', 20)
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], {16}, 'density', 32)
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], 'tol', 0)
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], 'threads', 0)
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], 'threads', 2.5)
%!test  # threads do not change a bit
%! f = [0 0.3 0.302 0.5 0.5016 1]; a = [0 0 1 1 0 0]; w = [10 1 10];
%! h1 = remez_fir (1200, f, a, w, 'threads', 1);
%! assert (remez_fir (1200, f, a, w, 'threads', 3), h1);
%! g = [0 0.3 0.302 1];
%! assert (remez_fir (1201, g, [1 1 0 0], 'threads', 8), remez_fir (1201, g, [1 1 0 0], 'threads', 1));
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], 'hilbrt')
%!error id=remez_fir:impossibleResponse remez_fir (41, [0 0.4 0.5 1], [0 0 1 1])
%!error id=remez_fir:impossibleResponse remez_fir (30, [0 0.9], [1 1], 'hilbert')
%!error id=remez_fir:tooLarge remez_fir (1e9, [0 0.4 0.5 1], [1 1 0 0])
%!error id=remez_fir:badArgument remez_fir (40, [0 4000 5000 12000], [1 1 0 0], 'fs', 20000)
%!error id=remez_fir:badArgument remez_fir ('minorder', [0 0.4 0.5 1], [1 1 0 0], [0.01 0])
%!warning id=remez_fir:noConvergence remez_fir (60, [0 0.2 0.3 1], [1 1 0 0], [1 4], 'maxiter', 2);
%!test  # the same minimum order from any start, and at once from far above
%! for n0 = [10 53 350 32768]
%!   [~, ~, info] = remez_fir ({'minorder', n0}, [0 .4 .5 1], [1 1 0 0], [.01 .001]);
%!   assert (info.order, 53);
%! end
%!error id=remez_fir:impossibleResponse remez_fir ('mineven', [.1 1], [1 1], .01, 'hilbert')
%!error id=remez_fir:impossibleResponse remez_fir ('minorder', [0 .9], [1 1], .01, 'hilbert')
%!error id=remez_fir:impossibleResponse remez_fir ('minodd', [0 .3 .4 1], [0 0 1 1], [.01 .001])
%!error id=remez_fir:belowRounding remez_fir ('minorder', [0 .4 .5 1], [1 1 0 0], [1e-20 1e-20])
%!error id=remez_fir:belowRounding remez_fir ('minorder', [0 .4 .5 1], [1 1 0 0], [.01 1e-16])
%!error id=remez_fir:belowRounding remez_fir ('minorder', [0 1], [0 pi], 1e-13, 'differentiator')
%!test  # a high start that used to end on taps that are not finite
%! [h, err, info] = remez_fir ({'mineven', 188}, [0 0.65159004208794269], ...
%!                             [0.23397360551899982 1.986351511130912], 0.072531858022286386);
%! assert (all (isfinite (h)) && isfinite (err) && all (info.ripple <= 0.072531858022286386));
%!test  # too easy: the best taps with a warning, err at rounding level
%! warning ('off', 'remez_fir:roundingLevel', 'local');
%! [h, err] = remez_fir (340, [0 .4 .5 1], [1 1 0 0], [1 10]);
%! assert (numel (h) == 341 && all (isfinite (h)) && err < 1e-11);
%! [h, err] = remez_fir (30, [0 .1 .9 1], [1 1 0 0]);
%! assert (err < 1e-12);
%!warning id=remez_fir:roundingLevel remez_fir (30, [0 .1 .9 1], [1 1 0 0]);
%!test  # the whole range of doubles: the same design, scaled by powers of two
%! h = remez_fir (40, [0 .4 .5 1], [1 1 0 0]);
%! assert (remez_fir (40, [0 .4 .5 1], [1 1 0 0] * 2^1023), h * 2^1023);
%! assert (remez_fir (40, [0 .4 .5 1], [1 1 -1 -1] * 2^1023), remez_fir (40, [0 .4 .5 1], [1 1 -1 -1]) * 2^1023);
%! [h2, err] = remez_fir (40, [0 .4 .5 1], [1 1 0 0], [2^1023 2^1023]);
%! assert (h2, h);
%! assert (isfinite (err));
%! h1 = remez_fir (1, [0 0.5], [1e308 1e308]);
%! assert (all (isfinite (h1)));
%!error id=remez_fir:notFinite remez_fir (40, [0 .4 .5 1], [realmax realmax 0 0], [realmax realmax])
%!test  # a band three doubles wide: err covers the taps' error there
%! g = 0.7907;
%! f = [0 0.2 0.7 0.70000001 g g+3*eps(g) 0.99999999 1];
%! warning ('off', 'remez_fir:noConvergence', 'local');
%! [h, err] = remez_fir (8, f, [0 0 1 0.5 0.1 0.5 0 0], [0.1 1 10 1e-300]);
%! amp = cos (pi * [g g+3*eps(g)]' * (-4:4)) * h';
%! assert (err >= max (10 * abs ([0.1; 0.5] - amp)) * (1 - 1e-9));
%!demo
%! % A bandpass filter of order 80: its amplitude, bands and measured ripple.
%! f = [0 0.25 0.3 0.5 0.55 1];  a = [0 0 1 1 0 0];
%! h = remez_fir (80, f, a, [10 1 10]);
%! remez_amplitude (h, f, a);

%!demo
%! % A constrained stopband: its ripple held at 0.001 (-60 dB) while the
%! % passband's error is made as small as order 40 allows.
%! f = [0 0.4 0.5 1];  a = [1 1 0 0];
%! [h, err] = remez_fir (40, f, a, [1 0.001], {'w', 'c'});
%! remez_amplitude (h, f, a);
%! printf ('passband error %.4g, stopband ripple held at 0.001\n', err);

%!demo
%! % Forced points: the amplitude exactly 1 at f = 0 and 0 at Nyquist.
%! f = [0 0.3 0.4 1];  a = [1 1 0 0];
%! h = remez_fir (40, f, a, {'f', 'n', 'n', 'f'}, [1 10]);
%! remez_amplitude (h, f, a);
%! printf ('A(0) - 1 = %.3g, A(1) = %.3g\n', sum (h) - 1, sum (h .* (-1) .^ (0:40)));

%!demo
%! % A minimum-phase lowpass: the magnitude of the linear-phase design of
%! % its square, with every zero on or inside the unit circle.
%! f = [0 0.3 0.4 1];  a = [1 1 0 0];
%! h = remez_fir (40, f, a, [1 10], 'minphase');
%! remez_amplitude (h, f, a);
%! printf ('largest |zero| %.6f\n', max (abs (roots (h))));

%!demo
%! % A response of one's own: a passband falling as 1 - f/2, weighted 10
%! % in the stopband, from a function of frequency.
%! fresp = @(n, f, gf, w) deal ((gf <= 0.3) .* (1 - gf / 2), 1 + 9 * (gf > 0.3));
%! h = remez_fir (40, [0 0.3 0.4 1], fresp);
%! remez_amplitude (h, [0 0.3 0.4 1], [1 0.85 0 0]);

%!demo
%! % The order estimate handed to remez_fir, and the verified smallest
%! % order that meets the deviations.
%! [n, fo, ao, w] = remez_order ([0.3 0.4], [1 0], [0.01 0.001]);
%! h = remez_fir (n, fo, ao, w);
%! [~, ~, info] = remez_fir ('minorder', fo, ao, [0.01 0.001]);
%! printf ('estimated order %d, smallest order that meets the deviations %d\n', n, info.order);
%! remez_amplitude (h, fo, ao);
