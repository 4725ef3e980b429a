function test_edgeset_extrema ()
  k_grid_pi = hex2num ('400921FB4D12D84A');
  % N = 21; E(i) repeats 0, 1, 0, -1 from i = 1, so the local extrema in
  % 2..20 are exactly the even indices.
  E = repmat ([0 1 0 -1], 1, 6)(1:21);

  % The worked example: e1..e4 = 7, 9, 13, 15, M = 10, d0 = 11, u0 = 12,
  % p1 = p3 = 3. Points 2, 4, 7, 20, 15, 9, 13, 12, 10, 14, 8 are collected;
  % the last two give way to the grid ends.
  A = repmat (7.25, 1, 13);
  V = repmat (-2.5, 1, 13);
  A0 = A; V0 = V; E0 = E;
  args = {21, E, 7, 9, 13, 15, 10, 11, 12, 3, 0, 3};
  [a, v] = edgeset_extrema (args{:}, A, V);
  kept = [2 4 7 20 15 9 13 12 10];
  expect_bits (a, sort ([0, grid_angle(kept, 21), k_grid_pi]), 'worked example angles');
  expect_bits (v, [E(kept), E(1), E(21)], 'worked example values');
  expect_bits (v, [1, -1, 0, -1, 0, 0, 0, -1, 1, 0, 0], 'worked example values, as listed');
  expect_bits (a([1 end]), [0, k_grid_pi], 'worked example ends');

  % The caller's arrays, and copies sharing their data, are unchanged.
  B = A;
  [a2, v2] = edgeset_extrema (args{:}, A, V);
  expect_bits (A, A0, 'A after the call');
  expect_bits (B, A0, 'copy of A after the call');
  expect_bits (V, V0, 'V after the call');
  expect_bits (E, E0, 'E after the call');
  expect_bits (a2, a, 'second call angles');
  expect_bits (v2, v, 'second call values');

  % One array as both work arrays.
  W = repmat (5, 1, 11);
  [aw, vw] = edgeset_extrema (args{:}, W, W);
  expect_bits (aw, a, 'shared work array, angles');
  expect_bits (vw, v, 'shared work array, values');
  expect_bits (W, repmat (5, 1, 11), 'shared work array after the call');

  % The unused input takes any real value; indices truncate; other classes,
  % column inputs and extra inputs change nothing.
  for x10 = {true, int16(-9), NaN, Inf, [1 2 3]}
    [a3, v3] = edgeset_extrema (21, E, 7, 9, 13, 15, 10, 11, 12, 3, x10{1}, 3, A, V);
    expect_bits (a3, a, 'unused input, angles');
    expect_bits (v3, v, 'unused input, values');
  end
  [a3, v3] = edgeset_extrema (int32 (21), E', 7.9, 9, single (13), 15, 10.5, 11, 12, [3.99 0], 0, 3.2, A', V', 'extra');
  expect_bits (a3, a, 'other classes and truncation, angles');
  expect_bits (v3, v, 'other classes and truncation, values');

  % An edge index of N: gridAngle(22, 22) lies one unit in the last place
  % above kGridPi and ends the angle row.
  E22 = repmat ([0 1 0 -1], 1, 6)(1:22);
  [a4, v4] = edgeset_extrema (22, E22, 7, 9, 22, 15, 10, 11, 12, 3, 0, 3, A, V);
  kept = [2 4 7 20 15 9 22 12 10];
  expect_bits (a4, sort ([0, grid_angle(kept, 22), k_grid_pi]), 'edge index N, angles');
  expect_bits (v4, [E22(kept), E22(1), E22(22)], 'edge index N, values');
  if (! (a4(end) > k_grid_pi))
    error ('edge index N: the row does not end above kGridPi');
  end

  % Bad inputs raise identified errors, and Octave carries on. A monotonic
  % signal gives the centre-out scan nothing to find; it must fail, not hang.
  falling = -(1:21);
  ok = [args, {A, V}];
  with = @(k, x) [ok(1:k-1), {x}, ok(k+1:end)];
  bad = {
    'notEnoughInputs',     ok(1:13)
    'notRealScalar',       with(1, [])
    'notRealScalar',       with(11, [])
    'notRealScalar',       with(11, 'x')
    'notRealScalar',       with(3, 7+1i)
    'notRealScalar',       with(12, {3})
    'indexNotFinite',      with(4, NaN)
    'indexNotFinite',      with(12, -Inf)
    'indexOverflow',       with(10, -2^31 - 1)
    'notRealDoubleArray',  with(2, single(E))
    'notRealDoubleArray',  with(13, sparse(A))
    'notRealDoubleArray',  with(14, int32(V))
    'indexOutOfRange',     [{3, E, 1, 1, 1, 3, 10, 2, 2, 3, 0, 3}, {A, V}]
    'arrayTooShort',       with(1, 22)
    'indexOutOfRange',     with(3, 0)
    'indexOutOfRange',     with(4, 22)
    'indexOutOfRange',     with(5, -1)
    'indexOutOfRange',     with(6, 3)
    'indexOutOfRange',     with(7, 0)
    'indexOutOfRange',     with(7, 2^31 - 1)
    'indexOutOfRange',     with(8, 21)
    'indexOutOfRange',     with(9, 1)
    'indexOutOfRange',     with(10, -2^31)
    'indexOutOfRange',     with(12, 2^31 - 1)
    'arrayTooShort',       with(13, A(1:10))
    'arrayTooShort',       with(7, 13)
    'setOverfull',         with(7, 4)
    'setOverfull',         with(7, 6)
    'centreScanLeftGrid',  with(2, falling)
  };
  expect_bad_calls ('edgeset_extrema', bad, ok, a, v);
  % A long monotonic signal fails as well.
  expect_error ('edgeset_extrema:centreScanLeftGrid', @edgeset_extrema, ...
                1e6, 1:1e6, 2, 3, 4, 4, 6, 5e5, 5e5 + 1, 3, 0, 3, zeros (1, 7), zeros (1, 7));
  printf ('test_edgeset_extrema: all checks passed\n');
end
