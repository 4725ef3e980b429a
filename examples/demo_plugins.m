function demo_plugins ()
  % A short look at each plug-in on small inputs.
  printf ('twoband_extrema: extremal set of a 12-point grid signal (rows in slot order)\n');
  E = [0, 0.5, 1, 0, -1, -1/3, 1/3, 1, 0, -1, -0.25, 0.5];
  for M = [4 5 6]
    % NaN work arrays: a slot that no scan writes keeps their NaN.
    [a, v] = twoband_extrema (12, E, 4, 7, M, NaN (1, M + 1), NaN (1, M + 1));
    printf ('  M = %d  angles = [%s]\n', M, sprintf (' %.6f', a));
    printf ('         values = [%s]\n', sprintf (' %g', v));
    unwritten = find (isnan (a)) - 1;
    if (! isempty (unwritten))
      printf ('         slot %s written by no scan (%d extrema for %d inner slots): it keeps A and V, NaN here\n', ...
              strjoin (arrayfun (@num2str, unwritten, 'UniformOutput', false), ', '), M - 1 - numel (unwritten), M - 1);
    end
  end

  printf ('centrefill_extrema: extremal set of a 20-point grid signal\n');
  E = interp1 ([1 3 6 9 12 15 18 20], [0 1 -1 1 -1 1 -1 0.5], 1:20);
  [a, v] = centrefill_extrema (20, E, 4, 0, 0, 15, 6, 10, 11, zeros (1, 7), zeros (1, 7));
  printf ('  angles = [%s]\n', sprintf (' %.6f', a));
  printf ('  values = [%s]   (in the order collected)\n', sprintf (' %g', v));

  printf ('edgeset_extrema: extremal set with band edges on a 21-point grid\n');
  E = repmat ([0 1 0 -1], 1, 6)(1:21);
  [a, v] = edgeset_extrema (21, E, 7, 9, 13, 15, 10, 11, 12, 3, 0, 3, zeros (1, 11), zeros (1, 11));
  printf ('  angles = [%s]\n', sprintf (' %.6f', a));
  printf ('  values = [%s]   (in the order collected)\n', sprintf (' %g', v));
  try
    edgeset_extrema (21, 1:21, 7, 9, 13, 15, 10, 11, 12, 3, 0, 3, zeros (1, 11), zeros (1, 11));
  catch err
    printf ('  a monotonic signal is refused: %s\n', err.identifier);
  end

  printf ('cosine_interp: interpolant in cos(w) through 4 nodes of cos(3w)\n');
  W = [0.2, 1.0, 2.0, 2.9];
  X = [0, W(2), 1.5, pi];
  R = cosine_interp (X, W, cos (3 * W), numel (X), numel (W));
  printf ('  X = [%s]\n  R = [%s]\n', sprintf (' %.4f', X), sprintf (' %.6f', R));
  printf ('  cos(3X) = [%s]  (cos 3w is a cubic in cos w)\n', sprintf (' %.6f', cos (3 * X)));

  printf ('uniform_grid: 0 to 1 in tenths, a running sum with exact ends\n');
  G = uniform_grid (0, 1, 11);
  printf ('  G = [%s]\n', sprintf (' %.17g', G));
  printf ('  G(9) = %s, nearest double to 0.8 = %s\n', num2hex (G(9)), num2hex (0.8));
end
