function [h, delta, ext, iter, info] = remez_bandpass (numtaps, edges, weights, opts)
  % REMEZ_BANDPASS  Equiripple linear-phase bandpass FIR filter (Remez exchange).
  %   [h, delta, ext, iter, info] = remez_bandpass (numtaps, [fs1 fp1 fp2 fs2], [w1 w2 w3])
  %   [...] = remez_bandpass (..., opts)
  %
  %   Designs the odd-length symmetric filter H of NUMTAPS taps whose
  %   amplitude is closest to 0 on [0, fs1], to 1 on [fp1, fp2] and to 0 on
  %   [fs2, 1/2] (cycles per sample) in the weighted minimax sense, with
  %   weights W1, W2, W3.  The grid, the edges and the outputs are those of
  %   remez_lowpass; the exchange step is edgeset_extrema.  OPTS fields:
  %   density (48), maxiter (60), tol (1e-6).
  %
  %   Errors (identifiers remez_bandpass:*): badArgument, tooManyExtrema,
  %   and from the loop notFinite, tooFewExtrema, cycling, noConvergence.
  %
  %   See also remez_lowpass, design_table.
  design = 'remez_bandpass';
  if (nargin < 4)
    opts = struct ();
  end
  [opts, w, e] = design_setup (design, numtaps, edges, 4, weights, opts);
  N = numel (w);
  nref = (numtaps - 1) / 2 + 2;
  exchange = @(E) edgeset_candidates (E, N, e, nref);
  [h, delta, ext, iter, surplus] = remez_exchange (design, w, [1, e(1); e(2), e(3); e(4), N], ...
                                          [0, 1, 0], weights, numtaps, exchange, opts);
  info = struct ('edges', w(e) / (2 * pi), 'N', N, 'surplus', surplus);
end

function idx = edgeset_candidates (E, N, e, nref)
  % The lower stopband's extrema (2 up to e1 - 1, uncapped: p1 = 1), edge
  % e1, the upper stopband's extrema from N - 1 down (uncapped: p1 + p3 - 2
  % is 0), edges e4, e2 and e3, the passband's extrema from its centre
  % outward, and both grid ends.  Points the scans take twice or from a
  % transition band (where E is zero) are dropped by the caller.
  %
  % The closing step gives the last two slots collected to the grid ends,
  % and the centre-out scan ends when the slots are full, so passband
  % extrema could be left out.  The scan therefore starts at the passband's
  % middle, where both cursors leave the passband within one cycle of each
  % other, and the finder gets spare slots.  A lower transition point in the
  % result was found by the downward cursor after every passband point was
  % tested and survived the closing, so every passband extremum did too.
  d0 = floor ((e(2) + e(3)) / 2);
  call = @(M) edgeset_extrema (N, E, e(1), e(2), e(3), e(4), M, d0, d0 + 1, 1, 0, 1, ...
                               nan (1, M + 1), nan (1, M + 1));
  below_passband = @(a) any (angle_index (a, N) > e(1) & angle_index (a, N) < e(2));
  a = with_spare_slots ('remez_bandpass', call, nref, N, 'edgeset_extrema:setOverfull', below_passband);
  idx = angle_index (a, N);
end
