function [h, delta, ref, iter, surplus] = remez_exchange (design, w, bands, desired, weights, numtaps, exchange, opts)
  % The Remez exchange loop shared by the design functions.
  %   W is the grid, BANDS a k-by-2 list of first and last grid index of each
  %   band, DESIRED and WEIGHTS one value per band.  EXCHANGE(E) is the
  %   design's exchange step: given the error E on the grid it returns grid
  %   indices of candidate extrema.  The loop
  %     1. takes numtaps/2 + 3/2 reference points spread evenly over the bands,
  %     2. finds the levelled error delta and the amplitude on the reference
  %        (barycentric formula) and evaluates that amplitude on every band
  %        point with cosine_interp,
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
  ref = inband(round (uniform_grid (1, numel (inband), nref)));
  seen = {};
  surplus = 0;
  for iter = 1:opts.maxiter
    [delta, c] = levelled_reference (cos (w(ref)), D(ref), Wt(ref));
    % Any m + 1 of the m + 2 points determine the amplitude; the last is left out.
    A = cosine_interp (w(inband), w(ref(1:m + 1)), c(1:m + 1), numel (inband), m + 1);
    E = zeros (1, N);
    E(inband) = Wt(inband) .* (D(inband) - A);
    if (~isfinite (delta) || ~all (isfinite (E)))
      error ([design ':notFinite'], ...
             '%s: the error is not finite at iteration %d (reference points too close?)', design, iter);
    end
    if (max (abs (E)) <= (1 + opts.tol) * abs (delta))
      h = reference_taps (w(ref(1:m + 1)), c(1:m + 1), m);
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
        hint = sprintf (' (|delta| %.3g is near rounding level)', abs (delta));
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
  amp = cosine_interp (theta, nodes, c, m + 1, m + 1);
  a = cos (theta' * (0:m)) \ amp';
  h = [fliplr(a(2:end)') / 2, a(1), a(2:end)' / 2];
end
