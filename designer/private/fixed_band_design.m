function [h, delta, ext, iter, info] = fixed_band_design (design, desired, args)
  % remez_lowpass and remez_bandpass: an odd-length design with fixed
  % desired values per band, edges with 1 = Nyquist as remez_fir takes them.
  %   ARGS are the caller's arguments (numtaps, edges, weights, opts), the
  %   weights and opts optional.  The bands run from 0 to the first edge,
  %   between the inner edges in pairs, and from the last edge to Nyquist.
  K = numel (desired);
  nedges = 2 * K - 2;
  % A trailing 'fs', value pair: the edges are then in the units of the
  % sampling rate fs, inside (0, fs/2).  Without it fs is 2, so that 1 is
  % Nyquist.
  fs = 2;
  if (numel (args) >= 3 && ischar (args{end - 1}) && strcmpi (args{end - 1}, 'fs'))
    fs = args{end};
    if (~(isa (fs, 'double') && isreal (fs) && isscalar (fs) && isfinite (fs) && fs > 0))
      error ([design ':badArgument'], '%s: ''fs'' must be a positive finite sampling rate, got %s', ...
             design, describe_value (fs));
    end
    args(end - 1:end) = [];
  end
  if (numel (args) < 2)
    error ([design ':badArgument'], '%s: needs numtaps and %d band edges; got %d argument(s)', ...
           design, nedges, numel (args));
  end
  if (numel (args) > 4)
    error ([design ':badArgument'], '%s: takes at most 4 arguments (numtaps, edges, weights, opts) and ''fs'', fs, got %d', ...
           design, numel (args));
  end
  numtaps = args{1};
  if (~(isa (numtaps, 'double') && isreal (numtaps) && isscalar (numtaps) && isfinite (numtaps) ...
        && numtaps >= 3 && mod (numtaps, 2) == 1))
    error ([design ':badArgument'], '%s: numtaps must be an odd integer of at least 3 (a double), got %s', ...
           design, describe_value (numtaps));
  end
  edges = args{2};
  if (~(isa (edges, 'double') && isreal (edges) && isvector (edges) && numel (edges) == nedges ...
        && all (isfinite (edges)) && all (diff (edges(:)) > 0) && edges(1) > 0 && edges(end) < fs / 2))
    if (fs == 2)
      error ([design ':badArgument'], ...
             '%s: edges must be %d increasing frequencies inside (0, 1), 1 being Nyquist, got %s', ...
             design, nedges, describe_value (edges));
    end
    error ([design ':badArgument'], '%s: edges must be %d increasing frequencies inside (0, fs/2) = (0, %g), got %s', ...
           design, nedges, fs / 2, describe_value (edges));
  end
  weights = ones (1, K);
  if (numel (args) >= 3)
    weights = args{3};
    if (~(isa (weights, 'double') && isreal (weights) && isvector (weights) && numel (weights) == K ...
          && all (isfinite (weights)) && all (weights > 0)))
      error ([design ':badArgument'], '%s: weights must be %d positive finite numbers, got %s', ...
             design, K, describe_value (weights));
    end
  end
  if (numel (args) >= 4)
    opts = design_options (design, args{4}, K, true);
  else
    opts = design_options (design, struct (), K, true);
  end
  f = [0, 2 * edges(:)' / fs, 1];
  request = struct ('numtaps', numtaps, 'edges', pi * reshape (f, 2, K)', 'desired', desired, ...
                 'weights', weights(:)', 'method', opts.method, 'density', opts.density, ...
                 'maxiter', opts.maxiter, 'tol', opts.tol);
  [h, delta, loop] = remez_design (design, request);
  ext = loop.ext;
  iter = loop.iter;
  info = struct ('edges', edges(:)', 'N', loop.N, 'surplus', loop.surplus, 'bound', loop.delta, ...
                 'rounds', loop.rounds, 'converged', loop.converged, 'ripple', loop.band_dev);
end
