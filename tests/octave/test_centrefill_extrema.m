function test_centrefill_extrema ()
  k_grid_pi = hex2num ('400921FB4D12D84A');
  % N = 20; local extrema in 2..19 exactly at 3, 6, 9, 12, 15 and 18.
  E = interp1 ([1 3 6 9 12 15 18 20], [0 1 -1 1 -1 1 -1 0.5], 1:20);

  % The worked example: c1 = 4, c2 = 15, M = 6, d0 = 10, u0 = 11. Points
  % 3, 18, 15, 9, 12, 6, 15 are collected; the last two give way to the
  % grid ends.
  A = repmat (7.25, 1, 9);
  V = repmat (-2.5, 1, 9);
  A0 = A; V0 = V; E0 = E;
  [a, v] = centrefill_extrema (20, E, 4, 0, 0, 15, 6, 10, 11, A, V);
  kept = [3 18 15 9 12];
  expect_bits (a, sort ([0, grid_angle(kept, 20), k_grid_pi]), 'worked example angles');
  expect_bits (v, [E(kept), E(1), E(20)], 'worked example values');
  expect_bits (v, [1, -1, 1, 1, -1, 0, 0.5], 'worked example values, as listed');
  expect_bits (a([1 end]), [0, k_grid_pi], 'worked example ends');

  % The caller's arrays, and copies sharing their data, are unchanged.
  B = A;
  [a2, v2] = centrefill_extrema (20, E, 4, 0, 0, 15, 6, 10, 11, A, V);
  expect_bits (A, A0, 'A after the call');
  expect_bits (B, A0, 'copy of A after the call');
  expect_bits (V, V0, 'V after the call');
  expect_bits (E, E0, 'E after the call');
  expect_bits (a2, a, 'second call angles');
  expect_bits (v2, v, 'second call values');

  % One array as both work arrays.
  W = repmat (5, 1, 7);
  [aw, vw] = centrefill_extrema (20, E, 4, 0, 0, 15, 6, 10, 11, W, W);
  expect_bits (aw, a, 'shared work array, angles');
  expect_bits (vw, v, 'shared work array, values');
  expect_bits (W, repmat (5, 1, 7), 'shared work array after the call');

  % The two unused inputs take any real value; indices truncate; other
  % classes, column inputs and extra inputs change nothing.
  [a3, v3] = centrefill_extrema (20, E, 4, true, int8 (-3), 15, 6, 10, 11, A, V);
  expect_bits (a3, a, 'logical and int8 unused inputs');
  [a3, v3] = centrefill_extrema (20, E, 4, NaN, -Inf, 15, 6, 10, 11, A, V);
  expect_bits (v3, v, 'NaN and -Inf unused inputs');
  [a3, v3] = centrefill_extrema (int32 (20), E', 4.9, single (1), [2 3], 15.5, 6.99, 10.2, [11 0], A', V', 'extra');
  expect_bits (a3, a, 'other classes and truncation, angles');
  expect_bits (v3, v, 'other classes and truncation, values');
  a3 = centrefill_extrema (20, E, 4, 0, 0, 15, 6, 10, 11, A, V);
  expect_bits (a3, a, 'one output');

  % Bad inputs raise identified errors, and Octave carries on. A monotonic
  % signal gives the centre-out scan nothing to find; it must fail, not hang.
  rising = 1:20;
  ok = {20, E, 4, 0, 0, 15, 6, 10, 11, A, V};
  bad = {
    'notEnoughInputs',     {20, E, 4, 0, 0, 15, 6, 10, 11, A}
    'notRealScalar',       {[], E, 4, 0, 0, 15, 6, 10, 11, A, V}
    'notRealScalar',       {20, E, 4, [], 0, 15, 6, 10, 11, A, V}
    'notRealScalar',       {20, E, 4, 0, 'x', 15, 6, 10, 11, A, V}
    'notRealScalar',       {20, E, 4, 0, 0, 15, 6+1i, 10, 11, A, V}
    'notRealScalar',       {20, E, 4, 0, 0, 15, 6, {10}, 11, A, V}
    'indexNotFinite',      {20, E, 4, 0, 0, 15, 6, NaN, 11, A, V}
    'indexNotFinite',      {20, E, 4, 0, 0, Inf, 6, 10, 11, A, V}
    'indexOverflow',       {20, E, -2^31 - 1, 0, 0, 15, 6, 10, 11, A, V}
    'notRealDoubleArray',  {20, single(E), 4, 0, 0, 15, 6, 10, 11, A, V}
    'notRealDoubleArray',  {20, E, 4, 0, 0, 15, 6, 10, 11, sparse(A), V}
    'notRealDoubleArray',  {20, E, 4, 0, 0, 15, 6, 10, 11, A, V*1i}
    'indexOutOfRange',     {2, E, 0, 0, 0, 15, 6, 2, 2, A, V}
    'arrayTooShort',       {21, E, 4, 0, 0, 15, 6, 10, 11, A, V}
    'indexOutOfRange',     {20, E, 19, 0, 0, 15, 6, 10, 11, A, V}
    'indexOutOfRange',     {20, E, 4, 0, 0, 2, 6, 10, 11, A, V}
    'indexOutOfRange',     {20, E, 4, 0, 0, 15, 0, 10, 11, A, V}
    'indexOutOfRange',     {20, E, 4, 0, 0, 15, 2^31 - 1, 10, 11, A, V}
    'indexOutOfRange',     {20, E, 4, 0, 0, 15, 6, 1, 11, A, V}
    'indexOutOfRange',     {20, E, 4, 0, 0, 15, 6, 10, 20, A, V}
    'arrayTooShort',       {20, E, 4, 0, 0, 15, 6, 10, 11, A(1:6), V}
    'arrayTooShort',       {20, E, 4, 0, 0, 15, 9, 10, 11, A, V}
    'setOverfull',         {20, E, 4, 0, 0, 13, 2, 10, 11, A, V}
    'setOverfull',         {20, E, 4, 0, 0, 15, 2, 9, 11, A, V}
    'centreScanLeftGrid',  {20, rising, 4, 0, 0, 15, 6, 10, 11, A, V}
    'centreScanLeftGrid',  {20, E, 0, 0, 0, 21, 6, 10, 11, A, V}
  };
  expect_bad_calls ('centrefill_extrema', bad, ok, a, v);
  % A long monotonic signal fails as well.
  expect_error ('centrefill_extrema:centreScanLeftGrid', @centrefill_extrema, ...
                1e6, 1:1e6, 0, 0, 0, 1e6 + 1, 4, 5e5, 5e5 + 1, zeros (1, 5), zeros (1, 5));
  printf ('test_centrefill_extrema: all checks passed\n');
end
