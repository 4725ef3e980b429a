function test_twoband_extrema ()
  k_grid_pi = hex2num ('400921FB4D12D84A');
  % Extrema in 2..11 exactly at grid indices 3, 5, 8 and 10.
  E = [0, 0.5, 1, 0, -1, -1/3, 1/3, 1, 0, -1, -0.25, 0.5];

  % The worked example for M = 5, 6 and 4.
  A = repmat (7.25, 1, 8);
  V = repmat (-2.5, 1, 8);
  A0 = A; V0 = V; E0 = E;
  [a, v] = twoband_extrema (12, E, 4, 7, 5, A, V);
  expect_bits (a, [0, grid_angle([3 5 8 10], 12), k_grid_pi], 'M = 5 angles');
  expect_bits (v, [0, 1, -1, 1, -1, 0.5], 'M = 5 values');
  [a, v] = twoband_extrema (12, E, 4, 7, 6, A, V);
  expect_bits (a, [0, grid_angle([3 5], 12), 7.25, grid_angle([8 10], 12), k_grid_pi], 'M = 6 angles');
  expect_bits (v, [0, 1, -1, -2.5, 1, -1, 0.5], 'M = 6 values');
  [a, v] = twoband_extrema (12, E, 4, 7, 4, A, V);
  expect_bits (a, [0, grid_angle([3 5 10], 12), k_grid_pi], 'M = 4 angles');
  expect_bits (v, [0, 1, -1, -1, 0.5], 'M = 4 values');

  % The caller's arrays, and copies sharing their data, are unchanged.
  B = A;
  [a, v] = twoband_extrema (12, E, 4, 7, 6, A, V);
  expect_bits (A, A0, 'A after the call');
  expect_bits (B, A0, 'copy of A after the call');
  expect_bits (V, V0, 'V after the call');
  expect_bits (E, E0, 'E after the call');

  % One array as both work arrays.
  W = repmat (5, 1, 7);
  [a, v] = twoband_extrema (12, E, 4, 7, 6, W, W);
  expect_bits (a(4), 5, 'shared work array, unwritten angle');
  expect_bits (v, [0, 1, -1, 5, 1, -1, 0.5], 'shared work array, values');
  expect_bits (W, repmat (5, 1, 7), 'shared work array after the call');

  % Equal inputs give equal outputs; truncated indices; other classes.
  [a1, v1] = twoband_extrema (12, E, 4, 7, 5, A, V);
  [a2, v2] = twoband_extrema (int32 (12), E, 4.9, single (7.5), [5.7 1 1], A, V, 'extra');
  expect_bits (a2, a1, 'second call angles');
  expect_bits (v2, v1, 'second call values');
  a3 = twoband_extrema (12, E, 4, 7, 5, A, V);
  expect_bits (a3, a1, 'one output');
  [a4, v4] = twoband_extrema (12, E', 4, 7, 5, A', V');
  expect_bits (v4, v1, 'column inputs');

  % Bad inputs raise identified errors, and Octave carries on.
  ok = {12, E, 4, 7, 5, A, V};
  bad = {
    'notEnoughInputs',       {12, E, 4, 7, 5, A}
    'notRealScalar',         {[], E, 4, 7, 5, A, V}
    'notRealScalar',         {12, E, 4, 7, 5+1i, A, V}
    'notRealScalar',         {12, E, '4', 7, 5, A, V}
    'notRealScalar',         {12, E, 4, {7}, 5, A, V}
    'indexNotFinite',        {NaN, E, 4, 7, 5, A, V}
    'indexNotFinite',        {12, E, 4, -Inf, 5, A, V}
    'indexOverflow',         {12, E, 4, 7, 2^31, A, V}
    'notRealDoubleArray',    {12, single(E), 4, 7, 5, A, V}
    'notRealDoubleArray',    {12, E, 4, 7, 5, sparse(A), V}
    'notRealDoubleArray',    {12, E, 4, 7, 5, A, V*1i}
    'notRealDoubleArray',    {12, E, 4, 7, 5, A, int32(V)}
    'indexOutOfRange',       {1, E, -1, 7, 5, A, V}
    'arrayTooShort',         {13, E, 4, 7, 5, A, V}
    'indexOutOfRange',       {12, E, 11, 7, 5, A, V}
    'indexOutOfRange',       {12, E, 4, 1, 5, A, V}
    'indexOutOfRange',       {12, E, 4, 7, 1, A, V}
    'arrayTooShort',         {12, E, 4, 7, 8, A, V}
    'arrayTooShort',         {12, E, 4, 7, 5, A(1:5), V}
    'tooManyForwardExtrema', {12, E, 10, 7, 5, A, V}
  };
  for k = 1:rows (bad)
    expect_error (['twoband_extrema:' bad{k, 1}], @twoband_extrema, bad{k, 2}{:});
    [a, v] = twoband_extrema (ok{:});
    expect_bits (a, a1, sprintf ('good call after bad call %d', k));
  end
  try
    [a, v, extra] = twoband_extrema (ok{:});
    error ('three outputs were accepted');
  catch err
    if (! strcmp (err.identifier, 'twoband_extrema:tooManyOutputs'))
      error ('three outputs: got %s', err.identifier);
    end
  end
  printf ('test_twoband_extrema: all checks passed\n');
end
