function [h, err, info] = remez_design (design, request)
  % The equiripple design shared by the user-facing functions.
  %   REQUEST holds numtaps, edges (K-by-2 band edges in radians, the first
  %   band from 0, the last up to pi), desired and weights (one value per
  %   band), method (the exchange step: 'twoband', 'centrefill' or
  %   'edgeset'), density, maxiter and tol, all checked by the caller.
  %   DESIGN names the caller in identifiers and messages.
  %
  %   The amplitude of a symmetric filter of odd length 2m + 1 is a
  %   polynomial of degree m in cos w; of even length 2M it is cos (w/2)
  %   times one of degree M - 1, so the loop approximates D / cos (w/2)
  %   with the weight W cos (w/2).  Each band is sampled evenly from its
  %   requested edges, which are grid points (no edge moves), with about
  %   DENSITY points per coefficient and per pi.  The Remez exchange runs on
  %   that grid; the taps are fitted on the bands; their error is measured
  %   on the bands as a whole (measure_error).  The levelled error delta of
  %   any reference in the bands is a lower bound of the best achievable
  %   error, so when the measured error exceeds delta by more than
  %   GAP_TARGET the peaks of the measured error are added to the grid and
  %   the exchange goes on from the last reference.
  %
  %   ERR is the measured error of H.  INFO: delta (the levelled error, a
  %   lower bound of the best achievable), iter (references solved over all
  %   rounds), rounds (grids used), N (points of the last grid), ext (the
  %   final reference angles), surplus, converged, band_dev (largest
  %   |desired - amplitude| per band).
  %   Fails with DESIGN:notFinite, :tooFewExtrema or :tooManyExtrema when
  %   no usable design comes out, and with DESIGN:belowRounding when the
  %   best taps are no better than zero taps; warns with DESIGN:noConvergence and
  %   returns the best design found when the exchange does not converge
  %   within maxiter references or the error stays above the bound.
  gap_target = 2e-4;
  max_rounds = 8;
  L = request.numtaps;
  even = mod (L, 2) == 0;
  if (even)
    q = (1:L / 2) - 0.5;
  else
    q = 0:(L - 1) / 2;
  end
  nref = numel (q) + 1;
  K = size (request.edges, 1);
  if (all (request.desired == request.desired(1)))
    % One value on every band: the centre tap alone meets it exactly (an
    % even length has the value 0 here, checked by the caller).
    h = zeros (1, L);
    if (~even)
      h((L + 1) / 2) = request.desired(1);
    end
    err = 0;
    info = struct ('delta', 0, 'iter', 0, 'rounds', 0, 'N', 0, 'ext', [], 'surplus', 0, ...
                   'converged', true, 'band_dev', zeros (1, K));
    return;
  end

  % Band points: evenly spaced from edge to edge, at least two per band
  % and, over all bands, at least twice the reference size.
  step = pi / (request.density * numel (q));
  widths = request.edges(:, 2) - request.edges(:, 1);
  count = max (2, ceil (widths / step) + 1);
  while (sum (count) < 2 * nref)
    step = step / 2;
    count = max (2, ceil (widths / step) + 1);
  end
  points = cell (1, K);
  for b = 1:K
    points{b} = uniform_grid (request.edges(b, 1), request.edges(b, 2), count(b));
  end

  best = [];
  bound = 0;
  iter = 0;
  surplus = 0;
  ref_angles = [];
  for grids = 1:max_rounds
    [w, bands] = design_grid (points);
    N = numel (w);
    D = zeros (1, N);
    Wt = zeros (1, N);
    for b = 1:K
      D(bands(b, 1):bands(b, 2)) = request.desired(b);
      Wt(bands(b, 1):bands(b, 2)) = request.weights(b);
    end
    if (even)
      % cos (w/2) is 6e-17 at pi, not 0: the point there takes no weight
      % (the desired value is 0 there, checked by the caller).
      half = cos (w / 2);
      half(w >= pi) = 0;
      inband = Wt > 0 & half > 0;
      D(inband) = D(inband) ./ half(inband);
      Wt = Wt .* half;
    end
    inband = find (Wt > 0);
    if (isempty (ref_angles))
      % The reference takes no point of zero weight (pi, for an even length).
      placed = bands;
      placed(K, 2) = inband(end);
      ref = initial_reference (w, placed, nref);
      ref = unlevel_symmetry (ref, w, D, Wt);
    else
      [~, ref] = ismember (ref_angles, w);
    end
    exchange = exchange_step (design, request.method, bands, N, nref);
    r = remez_exchange (w, D, Wt, nref, exchange, ref, request.tol, request.maxiter - iter);
    iter = iter + r.iter;
    surplus = surplus + r.surplus;
    if (isempty (r.best))
      if (isempty (best))
        error ([design ':notFinite'], '%s: %s', design, r.message);
      end
      break;
    end
    if (isempty (best) && any (strcmp (r.status, {'tooFewExtrema', 'notFinite', 'tooManyExtrema'})))
      error ([design ':' r.status], '%s: %s', design, r.message);
    end
    A = cosine_interp (w(inband), w(r.best.ref), r.best.c, numel (inband), nref);
    if (even)
      A = A .* half(inband);
    end
    taps = fit_taps (w(inband), A, q, even);
    [measured, peaks, band_dev] = measure_error (taps, request.edges, request.desired, request.weights);
    if (~all (isfinite (taps)) || ~isfinite (measured))
      if (isempty (best))
        error ([design ':notFinite'], '%s: the taps are not finite (the bands ask for more than double precision resolves)', design);
      end
      break;
    end
    bound = max (bound, r.bound);
    done = strcmp (r.status, 'converged') && measured <= (1 + gap_target) * bound;
    if (done || isempty (best) || measured < best.err)
      best = struct ('h', taps, 'err', measured, 'ext', w(r.best.ref), 'N', N, ...
                     'band_dev', band_dev, 'converged', done);
    end
    if (done || ~strcmp (r.status, 'converged') || iter >= request.maxiter)
      break;
    end
    % Add the peaks of the measured error to the grid, each to its band,
    % and go on from this reference, whose points stay on the grid.
    ref_angles = w(r.best.ref);
    for b = 1:K
      inside = peaks(peaks > request.edges(b, 1) & peaks < request.edges(b, 2));
      points{b} = unique ([points{b}, inside]);
    end
  end

  % Taps no better than zero taps (whose error is the largest weighted
  % desired value) are no design: weights so far apart that double
  % precision resolves nothing of the lighter bands' ripple.
  zero_taps = max (request.weights .* abs (request.desired));
  if (~(best.err < zero_taps))
    error ([design ':belowRounding'], ...
           '%s: no design in double precision: the best taps found have the error %.3g, no better than zero taps (%.3g); closer weights may help', ...
           design, best.err, zero_taps);
  end
  h = best.h;
  err = best.err;
  info = struct ('delta', bound, 'iter', iter, 'rounds', grids, 'N', best.N, ...
                 'ext', best.ext, 'surplus', surplus, 'converged', best.converged, ...
                 'band_dev', best.band_dev);
  if (~best.converged)
    if (strcmp (r.status, 'converged'))
      why = sprintf ('the error stays %.3g%% above the levelled lower bound %.6g', ...
                     100 * (err / bound - 1), bound);
    else
      why = r.message;
    end
    warning ([design ':noConvergence'], ...
             '%s: %s; returning the best design found (error %.6g, at most %.3g%% above the best achievable)', ...
             design, why, err, 100 * (err / bound - 1));
  end
end

function ref = unlevel_symmetry (ref, w, D, Wt)
  % A reference symmetric in cos w over desired values symmetric in cos w
  % (a bandpass centred on pi/2 at odd length) with an even number of
  % points has a levelled error of exactly zero: the barycentric weights
  % cancel in pairs.  The exchange cannot start from that, so one point in
  % the middle of the reference moves halfway to its upper neighbour.
  delta = levelled_reference (cos (w(ref)), D(ref), Wt(ref));
  if (abs (delta) > 1e3 * eps * max (Wt .* max (abs (D), 1)))
    return;
  end
  k = floor (numel (ref) / 2);
  ref(k) = floor ((ref(k) + ref(k + 1)) / 2);
  if (ref(k) <= ref(k - 1) || Wt(ref(k)) == 0)
    ref(k) = ref(k) + 1;
  end
end
