function [h, delta, ext, iter, info] = remez_lowpass (numtaps, edges, weights, opts)
  % REMEZ_LOWPASS  Equiripple linear-phase lowpass FIR filter (Remez exchange).
  %   [h, delta, ext, iter, info] = remez_lowpass (numtaps, [fp fs], [wp ws])
  %   [...] = remez_lowpass (..., opts)
  %
  %   Designs the odd-length symmetric filter H of NUMTAPS taps whose
  %   amplitude is closest to 1 on the passband [0, fp] and to 0 on the
  %   stopband [fs, 1/2] (cycles per sample) in the weighted minimax sense,
  %   with weights WP and WS.  The design runs on a grid of N angles from 0 to
  %   kGridPi (uniform_grid); fp and fs move to their nearest grid points, and
  %   INFO.edges gives the edges used.  The exchange step is twoband_extrema,
  %   or centrefill_extrema with opts.exchange = 'centrefill'.
  %
  %   Outputs: H, the 1-by-NUMTAPS taps; DELTA, the levelled weighted error
  %   (passband ripple DELTA/WP, stopband ripple DELTA/WS); EXT, the angles of
  %   the final reference set; ITER, the number of references solved; INFO,
  %   with fields edges (cycles per sample), N and surplus (the number of
  %   exchanges that found more extrema than the reference holds).
  %   OPTS fields (all optional): density (48: grid points per tap pair),
  %   maxiter (60), tol (1e-6: stop when max |E| <= (1 + tol) |DELTA|),
  %   exchange ('twoband' or 'centrefill').
  %
  %   Errors (identifiers remez_lowpass:*): badArgument, tooManyExtrema,
  %   and from the loop notFinite, tooFewExtrema, cycling, noConvergence.
  %
  %   See also remez_bandpass, design_table.
  design = 'remez_lowpass';
  if (nargin < 4)
    opts = struct ();
  end
  [opts, w, e] = design_setup (design, numtaps, edges, 2, weights, opts);
  N = numel (w);
  p = e(1);
  s = e(2);
  nref = (numtaps - 1) / 2 + 2;
  if (~isfield (opts, 'exchange') || strcmp (opts.exchange, 'twoband'))
    exchange = @(E) twoband_candidates (E, N, p, s, nref);
  elseif (strcmp (opts.exchange, 'centrefill'))
    exchange = @(E) centrefill_candidates (E, N, p, s, nref);
  else
    error ([design ':badArgument'], '%s: opts.exchange must be ''twoband'' or ''centrefill''', design);
  end
  [h, delta, ext, iter, surplus] = remez_exchange (design, w, [1, p; s, N], [1, 0], ...
                                          weights, numtaps, exchange, opts);
  info = struct ('edges', w(e) / (2 * pi), 'N', N, 'surplus', surplus);
end

function idx = twoband_candidates (E, N, p, s, nref)
  % Every passband extremum (grid index 2 up to the edge p), the stopband
  % extrema from N - 1 down to the edge s, and both grid ends.
  %
  % twoband_extrema fills the stopband from the top and stops when its slots
  % run out, dropping the extrema nearest the stopband edge.  With exactly
  % nref slots that happens whenever the error has one extremum more than the
  % reference holds (an extra ripple), and the edge, which belongs in the
  % reference, is lost: the loop then alternates between two references.  So
  % the finder gets spare slots whose work-array content is NaN: a slot still
  % NaN afterwards was never written, which proves that the stopband's
  % extrema all fitted.  pick_reference then chooses among all of them.
  call = @(M) twoband_extrema (N, E, p - 1, s, M, nan (1, M + 1), nan (1, M + 1));
  a = with_spare_slots ('remez_lowpass', call, nref, N, ...
                        'twoband_extrema:tooManyForwardExtrema', @(a) any (isnan (a)));
  idx = angle_index (a(~isnan (a)), N);
end

function idx = centrefill_candidates (E, N, p, s, nref)
  % The same candidates from centrefill_extrema: its forward scan takes every
  % passband extremum (2 up to p), its backward scan every stopband extremum
  % (N - 1 down to s), and its centre-out scan fills the remaining slots.
  %
  % The closing step gives the last two slots collected to the grid ends.
  % Were those band extrema, the stopband edge would be lost as with a
  % full twoband_extrema.  So the centre-out scan starts in the middle of the
  % transition band, where E is zero and every point passes the extremum
  % test, and the finder gets spare slots: a transition point in the result
  % was collected by the centre-out scan and survived the closing, so every
  % band extremum did too.
  d0 = floor ((p + s) / 2);
  call = @(M) centrefill_extrema (N, E, p - 1, 0, 0, s + 1, M, d0, d0 + 1, ...
                                  nan (1, M + 1), nan (1, M + 1));
  in_transition = @(a) any (angle_index (a, N) > p & angle_index (a, N) < s);
  a = with_spare_slots ('remez_lowpass', call, nref, N, 'centrefill_extrema:setOverfull', in_transition);
  idx = angle_index (a, N);
end
