function ref = initial_reference (w, bands, nref)
  % The first reference: NREF grid indices over the bands.
  %   W is the grid (ascending angles, not necessarily evenly spaced) and
  %   BANDS a K-by-2 list of the first and last grid index of each band.
  %   The points are placed where the extrema of a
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
  % No band takes more points than it has grid points (the caller's grid
  % holds at least NREF band points in all).
  room = (bands(:, 2) - bands(:, 1) + 1)';
  share = min (room, max (2, round (nref * mass / sum (mass))));
  while (sum (share) ~= nref)
    % Give or take one point where the share is furthest from its measure.
    excess = share - nref * mass / sum (mass);
    if (sum (share) < nref)
      excess(share >= room) = Inf;
      [~, b] = min (excess);
    else
      excess(share <= min (2, room)) = -Inf;
      if (all (excess == -Inf))
        excess(share <= 1) = -Inf;
      end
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
  % A band given one point gets its upper edge.
  inside = band(1):band(2);
  if (numel (inside) == 1)
    idx = band(1);
    return;
  end
  idx = interp1 (w(inside), inside, min (max (angles, w(band(1))), w(band(2))), 'nearest');
  idx(1) = band(1);
  idx(end) = band(2);
  for k = 2:numel (idx)
    idx(k) = max (idx(k), idx(k - 1) + 1);
  end
  for k = numel (idx) - 1:-1:1
    idx(k) = min (idx(k), idx(k + 1) - 1);
  end
end
