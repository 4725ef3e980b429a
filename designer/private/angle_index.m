function i = angle_index (a, N)
  % Grid indices of the angles A that a finder returned on an N-point grid.
  %   Interior angles are ((i - 1) * kGridPi) / (N - 1) and the last one is
  %   kGridPi itself, which can lie one unit in the last place away from that
  %   formula for i = N, so the index is found by rounding.
  k_grid_pi = hex2num ('400921FB4D12D84A');
  i = round (a * (N - 1) / k_grid_pi) + 1;
end
