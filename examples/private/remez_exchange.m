function [h, delta, ref, iter, surplus] = remez_exchange (design, w, bands, desired, weights, numtaps, exchange, opts)
  % The Remez exchange loop shared by the design functions.
  %   W is the grid, BANDS a k-by-2 list of first and last grid index of each
  %   band, DESIRED and WEIGHTS one value per band.  EXCHANGE(E) is the
  %   design's exchange step: given the error E on the grid it returns grid
  %   indices of candidate extrema.  The loop
  %     1. takes numtaps/2 + 3/2 reference points over the bands, denser
  %        towards the band edges (initial_reference),
  %     2. finds the levelled error delta and the amplitude on the reference
  %        (barycentric formula) and evaluates that amplitude on every band
  %        point with cosine_interp through all reference points,
  %     3. forms E = weight * (desired - amplitude) on the bands, 0 elsewhere,
  %     4. stops when max |E| <= (1 + opts.tol) * |delta|: the true minimax
  %        error on the grid then lies between |delta| and max |E|,
  %     5. otherwise asks EXCHANGE for candidates and picks the next reference
  %        from those inside the bands (pick_reference), and repeats.
  %   SURPLUS counts the exchanges whose candidates outnumbered the reference
  %   points (extra ripples), the case that makes a naive loop cycle.
  %   It fails with an identified error when delta or E is not finite, when
  %   too few alternating extrema are found, when the reference comes back
  %   unchanged or as one seen before without converging, or after
  %   opts.maxiter references.
  N = numel (w);
  m = (numtaps - 1) / 2;
  nref = m + 2;
  D = zeros (1, N);
  Wt = zeros (1, N);
  for b = 1:size (bands, 1)
    D(bands(b, 1):bands(b, 2)) = desired(b);
    Wt(bands(b, 1):bands(b, 2)) = weights(b);
  end
  inband = find (Wt > 0);
  ref = initial_reference (w, bands, nref);
  seen = {};
  surplus = 0;
  for iter = 1:opts.maxiter
    [delta, c] = levelled_reference (cos (w(ref)), D(ref), Wt(ref));
    % The amplitude is the polynomial of degree m through (ref, c).  It is
    % evaluated as the interpolant through all m + 2 points, whose extra
    % degree vanishes for this delta: leaving a point out would make its
    % value an extrapolation, which can lose every digit when the reference
    % is dense near the end of a band.
    A = cosine_interp (w(inband), w(ref), c, numel (inband), nref);
    E = zeros (1, N);
    E(inband) = Wt(inband) .* (D(inband) - A);
    if (~isfinite (delta) || ~all (isfinite (E)))
      error ([design ':notFinite'], ...
             '%s: the error is not finite at iteration %d (reference points too close?)', design, iter);
    end
    if (max (abs (E)) <= (1 + opts.tol) * abs (delta))
      h = reference_taps (w(ref), c, m);
      delta = abs (delta);
      ref = w(ref);
      return;
    end
    cand = exchange (E);
    cand = unique (cand(Wt(cand) > 0));
    surplus = surplus + (numel (cand) > nref);
    next = pick_reference (cand, E, nref);
    if (numel (next) < nref)
      hint = '';
      if (abs (delta) < 1e4 * eps)
        hint = sprintf ([' (|delta| %.3g is at rounding level: the ripple asked', ...
                         ' for is too small for double precision)'], abs (delta));
      end
      error ([design ':tooFewExtrema'], ...
             '%s: found %d alternating extrema, %d needed, at iteration %d%s', ...
             design, numel (next), nref, iter, hint);
    end
    seen{end + 1} = ref;
    if (any (cellfun (@(r) isequal (r, next), seen)))
      error ([design ':cycling'], ...
             '%s: the exchange returned to an earlier reference at iteration %d without converging (max |E| %.6g, |delta| %.6g)', ...
             design, iter, max (abs (E)), abs (delta));
    end
    ref = next;
  end
  error ([design ':noConvergence'], ...
         '%s: no convergence in %d iterations (max |E| %.6g, |delta| %.6g)', ...
         design, opts.maxiter, max (abs (E)), abs (delta));
end

function h = reference_taps (nodes, c, m)
  % The 2m + 1 symmetric taps of the amplitude through (NODES, C).
  %   The amplitude a(1) + sum over k of a(k + 1) cos (k w) is sampled at
  %   w = j pi / m, j = 0..m, where the cosine matrix is well conditioned.
  theta = (0:m) * pi / m;
  amp = cosine_interp (theta, nodes, c, m + 1, numel (nodes));
  a = cos (theta' * (0:m)) \ amp';
  h = [fliplr(a(2:end)') / 2, a(1), a(2:end)' / 2];
end

function ref = initial_reference (w, bands, nref)
  % NREF grid indices over the bands, placed where the extrema of a
  % polynomial with equal ripple on the bands lie: at equal steps of the
  % equilibrium measure of the bands in x = cos w.  Its density is
  %   |q(x)| / sqrt (|(x - a1)(x - b1) ... (x - aK)(x - bK)|)
  % on the K bands [ai, bi], with q monic of degree K - 1 and the integral
  % of q / sqrt (...) over every gap between bands zero.  Each band receives
  % its share of the measure, both its edges included; one band it is the
  % Chebyshev distribution.  A reference far from this (points evenly
  % spaced in w, or shares in proportion to band length) can make the first
  % levelled error many orders of magnitude too small, below rounding.
  K = size (bands, 1);
  % Band b spans x from cos of its upper edge to cos of its lower edge;
  % row k of AB is the k-th band interval [a b] in ascending x.
  lower_x = cos (w(bands(:, 2)));
  upper_x = cos (w(bands(:, 1)));
  ab = flipud ([lower_x(:), upper_x(:)]);
  ends = sort (ab(:))';
  nq = 400;
  t = ((1:nq) - 0.5) * pi / nq;           % midpoint rule in theta
  % q(x) = x^(K-1) + coef(1) + coef(2) x + ..., from the K - 1 gap conditions.
  powers = (0:K - 2)';
  G = zeros (K - 1);
  r = zeros (K - 1, 1);
  for g = 1:K - 1
    [x, wt] = chebyshev_nodes (ab(g, 2), ab(g + 1, 1), t, ends);
    G(g, :) = sum ((x .^ powers) .* wt, 2)';
    r(g) = -sum (x .^ (K - 1) .* wt);
  end
  coef = G \ r;
  density = cell (1, K);
  mass = zeros (1, K);
  for b = 1:K
    [x, wt] = chebyshev_nodes (ab(b, 1), ab(b, 2), t, ends);
    density{b} = abs (x .^ (K - 1) + coef' * (x .^ powers)) .* wt;
    mass(b) = sum (density{b});
  end
  mass = fliplr (mass);                   % in band order (ascending w)
  share = max (2, round (nref * mass / sum (mass)));
  while (sum (share) ~= nref)
    % Give or take one point where the share is furthest from its measure.
    excess = share - nref * mass / sum (mass);
    if (sum (share) < nref)
      [~, b] = min (excess);
    else
      excess(share <= 2) = -Inf;
      [~, b] = max (excess);
    end
    share(b) = share(b) + sign (nref - sum (share));
  end
  ref = [];
  for b = 1:K
    % Band b in ascending w is interval K + 1 - b in ascending x; theta runs
    % from its top (lowest w) to its bottom.
    k = K + 1 - b;
    cum = [0, cumsum(density{k})];
    theta = interp1 (cum / cum(end), (0:nq) * pi / nq, (0:share(b) - 1) / (share(b) - 1));
    x = (ab(k, 1) + ab(k, 2)) / 2 + (ab(k, 2) - ab(k, 1)) / 2 * cos (theta);
    ref = [ref, distinct_indices(w, acos (min (max (x, -1), 1)), bands(b, :))];
  end
end

function [x, wt] = chebyshev_nodes (u, v, t, ends)
  % Points x = (u + v)/2 + (v - u)/2 cos t of [u, v] and the weights that
  % integrate f / sqrt (|prod (x - ends)|) over [u, v] as sum (f .* wt): the
  % substitution removes the singularities at u and v.
  x = (u + v) / 2 + (v - u) / 2 * cos (t);
  rest = ones (size (x));
  for e = ends
    if (e ~= u && e ~= v)
      rest = rest .* (x - e);
    end
  end
  wt = (pi / numel (t)) ./ sqrt (abs (rest));
end

function idx = distinct_indices (w, angles, band)
  % Ascending distinct grid indices inside BAND, each nearest its angle
  % unless two angles share a grid point; the band holds enough points.
  N = numel (w);
  idx = round (angles / w(N) * (N - 1)) + 1;
  idx(1) = band(1);
  idx(end) = band(2);
  for k = 2:numel (idx)
    idx(k) = max (idx(k), idx(k - 1) + 1);
  end
  for k = numel (idx) - 1:-1:1
    idx(k) = min (idx(k), idx(k + 1) - 1);
  end
end
