function [opts, w, edge_index] = design_setup (design, numtaps, edges, nedges, weights, opts)
  % Checks a design's arguments, fills in the loop's defaults and makes the grid.
  %   NUMTAPS must be odd and at least 3, EDGES NEDGES frequencies increasing
  %   inside (0, 1/2) cycles per sample, WEIGHTS one positive number per band.
  %   W is the row of N angles from 0 to kGridPi made by uniform_grid, with
  %   N = opts.density * (numtaps + 1) / 2 + 1.  Each edge becomes its
  %   nearest grid point, so the edges the design really uses are
  %   W(EDGE_INDEX) / (2*pi).  Odd-numbered gaps between edges are
  %   transition bands.
  if (~(isscalar (numtaps) && isreal (numtaps) && numtaps >= 3 && mod (numtaps, 2) == 1))
    error ([design ':badArgument'], '%s: numtaps must be an odd integer of at least 3', design);
  end
  if (~(isreal (edges) && numel (edges) == nedges && all (diff (edges) > 0) ...
        && edges(1) > 0 && edges(end) < 0.5))
    error ([design ':badArgument'], ...
           '%s: edges must be %d increasing frequencies inside (0, 0.5) cycles per sample', design, nedges);
  end
  nbands = nedges / 2 + 1;
  if (~(isreal (weights) && numel (weights) == nbands && all (weights > 0) && all (isfinite (weights))))
    error ([design ':badArgument'], '%s: weights must be %d positive finite numbers', design, nbands);
  end
  defaults = struct ('density', 48, 'maxiter', 60, 'tol', 1e-6);
  for f = fieldnames (defaults)'
    if (~isfield (opts, f{1}))
      opts.(f{1}) = defaults.(f{1});
    end
  end
  if (~(isscalar (opts.density) && opts.density >= 2 && mod (opts.density, 1) == 0))
    error ([design ':badArgument'], '%s: opts.density must be an integer of at least 2', design);
  end

  k_grid_pi = hex2num ('400921FB4D12D84A');
  N = opts.density * (numtaps + 1) / 2 + 1;
  w = uniform_grid (0, k_grid_pi, N);
  edge_index = round (2 * pi * edges / k_grid_pi * (N - 1)) + 1;
  % Every band holds at least two grid points, and every transition band
  % at least two inside it, so that the zero error there (see
  % remez_exchange) is flat.
  gaps = diff ([1, edge_index, N]);
  if (any (gaps(2:2:end) < 3) || any (gaps(1:2:end) < 1))
    error ([design ':badArgument'], ...
           '%s: band edges %s leave a band or transition band too narrow for a %d-point grid', ...
           design, mat2str (edges), N);
  end
end
