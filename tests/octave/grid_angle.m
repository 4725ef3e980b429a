function a = grid_angle (i, n)
  % The angle of grid index I on an N-point grid, product first.
  k_grid_pi = hex2num ('400921FB4D12D84A');
  a = ((i - 1) * k_grid_pi) / (n - 1);
end
