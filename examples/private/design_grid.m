function [w, edge_index] = design_grid (design, numtaps, edges, density)
  % The N-point design grid and the grid indices of the band edges.
  %   W is the row of N angles from 0 to kGridPi made by uniform_grid, with
  %   N = DENSITY * (numtaps + 1) / 2 + 1.  EDGES are the band edges in cycles
  %   per sample, lowest first; each becomes its nearest grid point, so the
  %   edges the design really uses are W(EDGE_INDEX) / (2*pi).  Odd-numbered
  %   gaps between edges are transition bands.
  k_grid_pi = hex2num ('400921FB4D12D84A');
  N = density * (numtaps + 1) / 2 + 1;
  w = uniform_grid (0, k_grid_pi, N);
  edge_index = round (2 * pi * edges / k_grid_pi * (N - 1)) + 1;
  gaps = diff ([1, edge_index, N]);
  % Every transition band holds at least two grid points, so that the
  % zero error there (see remez_exchange) is flat, and every band at least one.
  if (any (gaps(2:2:end) < 3) || any (gaps(1:2:end) < 1))
    error ([design ':badArgument'], ...
           '%s: band edges %s leave a band or transition band too narrow for a %d-point grid', ...
           design, mat2str (edges), N);
  end
end
