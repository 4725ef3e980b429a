function demo_plugins ()
  % A short look at each plug-in on small inputs.
  printf ('twoband_extrema: extremal set of a 12-point grid signal\n');
  E = [0, 0.5, 1, 0, -1, -1/3, 1/3, 1, 0, -1, -0.25, 0.5];
  for M = [4 5 6]
    [a, v] = twoband_extrema (12, E, 4, 7, M, zeros (1, M + 1), zeros (1, M + 1));
    printf ('  M = %d  angles = [%s]\n', M, sprintf (' %.6f', a));
    printf ('         values = [%s]\n', sprintf (' %g', v));
  end
end
