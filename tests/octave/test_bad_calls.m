function test_bad_calls ()
  % One bad call per error class of every plug-in, in a real Octave: each
  % must raise its identifier, and the plug-in's good call right after it
  % must still give the expected rows bit for bit.
  k_grid_pi = hex2num ('400921FB4D12D84A');

  % twoband_extrema: the worked example (extrema in 2..11 exactly at grid
  % indices 3, 5, 8 and 10), M = 5.
  E = [0, 0.5, 1, 0, -1, -1/3, 1/3, 1, 0, -1, -0.25, 0.5];
  A = repmat (7.25, 1, 9);
  V = repmat (-2.5, 1, 9);
  good = {12, E, 4, 7, 5, A, V};
  expected = {[0, grid_angle([3 5 8 10], 12), k_grid_pi], [0, 1, -1, 1, -1, 0.5]};
  bad = {
    % counts
    'notEnoughInputs',       2, {12, E, 4, 7, 5, A}
    'notEnoughInputs',       0, {}
    'tooManyOutputs',        3, good
    % classes of scalar positions
    'notRealScalar',         2, {[], E, 4, 7, 5, A, V}
    'notRealScalar',         2, {12, E, 4, 7, 5+1i, A, V}
    'notRealScalar',         2, {12, E, '4', 7, 5, A, V}
    'notRealScalar',         2, {12, E, 4, {7}, 5, A, V}
    'notRealScalar',         2, {sparse(12), E, 4, 7, 5, A, V}
    'notRealScalar',         2, {12, E, 4, 7, struct('m', 5), A, V}
    'indexNotFinite',        2, {NaN, E, 4, 7, 5, A, V}
    'indexNotFinite',        2, {12, E, Inf, 7, 5, A, V}
    'indexNotFinite',        2, {12, E, 4, -Inf, 5, A, V}
    'indexOverflow',         2, {12, E, 4, 7, 2^31, A, V}
    'indexOverflow',         2, {12, E, -2^31 - 1, 7, 5, A, V}
    % classes of array positions
    'notRealDoubleArray',    2, {12, single(E), 4, 7, 5, A, V}
    'notRealDoubleArray',    2, {12, E > 0, 4, 7, 5, A, V}
    'notRealDoubleArray',    2, {12, E, 4, 7, 5, sparse(A), V}
    'notRealDoubleArray',    2, {12, E, 4, 7, 5, A, V * 1i}
    'notRealDoubleArray',    2, {12, E, 4, 7, 5, A, int32(V)}
    'notRealDoubleArray',    2, {12, E, 4, 7, 5, num2cell(A), V}
    'notRealDoubleArray',    2, {12, char(E + 70), 4, 7, 5, A, V}
    % lengths
    'arrayTooShort',         2, {13, E, 4, 7, 5, A, V}
    'arrayTooShort',         2, {12, E(1:11), 4, 7, 5, A, V}
    'arrayTooShort',         2, {12, E, 4, 7, 5, A(1:5), V}
    'arrayTooShort',         2, {12, E, 4, 7, 5, A, V(1:5)}
    'arrayTooShort',         2, {12, E, 4, 7, 9, A, V}
    % each limit: N >= 2, c1 <= N - 2, c2 >= 2, 2 <= M <= 2^31 - 2
    'indexOutOfRange',       2, {1, E, -1, 7, 5, A, V}
    'indexOutOfRange',       2, {12, E, 11, 7, 5, A, V}
    'indexOutOfRange',       2, {12, E, 4, 1.9, 5, A, V}
    'indexOutOfRange',       2, {12, E, 4, 7, 1, A, V}
    'indexOutOfRange',       2, {12, E, 4, 7, 2^31 - 1, A, V}
    % depending on E: the forward scan finds more than M - 2 extrema
    'tooManyForwardExtrema', 2, {12, E, 10, 7, 5, A, V}
    'tooManyForwardExtrema', 2, {12, ones(1, 12), 4, 7, 5, A, V}
  };
  check_bad_calls ('twoband_extrema', good, expected, bad);

  % cosine_interp: evaluated at its own nodes the interpolant gives the
  % node values exactly.
  W = [0.1, 0.7, 1.3];
  Y = [1.5, -2.25, 0.1];
  good = {W, W, Y, 3, 3};
  expected = {Y};
  bad = {
    'notEnoughInputs',       1, {W, W, Y, 3}
    'notEnoughInputs',       0, {}
    'tooManyOutputs',        2, good
    'notRealDoubleArray',    1, {single(W), W, Y, 3, 3}
    'notRealDoubleArray',    1, {W, W * 1i, Y, 3, 3}
    'notRealDoubleArray',    1, {W, W, sparse(Y), 3, 3}
    'notRealDoubleArray',    1, {W, W, int32(Y), 3, 3}
    'notRealDoubleArray',    1, {num2cell(W), W, Y, 3, 3}
    'notRealDoubleArray',    1, {W, 'abc', Y, 3, 3}
    'notRealDoubleArray',    1, {W > 0, W, Y, 3, 3}
    'notRealScalar',         1, {W, W, Y, [], 3}
    'notRealScalar',         1, {W, W, Y, 3, 3 + 1i}
    'notRealScalar',         1, {W, W, Y, '3', 3}
    'notRealScalar',         1, {W, W, Y, 3, {3}}
    'indexNotFinite',        1, {W, W, Y, NaN, 3}
    'indexNotFinite',        1, {W, W, Y, 3, Inf}
    'indexOverflow',         1, {W, W, Y, 3, 2^31}
    'indexOverflow',         1, {W, W, Y, -2^31 - 1, 3}
    'indexOutOfRange',       1, {W, W, Y, -1, 3}
    'arrayTooShort',         1, {W, W, Y, 4, 3}
    'arrayTooShort',         1, {W, W(1:2), Y, 3, 3}
    'arrayTooShort',         1, {W, W, Y(1:2), 3, 3}
    'arrayTooShort',         1, {W, W, [], 1, 3}
  };
  check_bad_calls ('cosine_interp', good, expected, bad);

  % uniform_grid: a step of exactly 1.
  good = {2, 5, 4};
  expected = {[2, 3, 4, 5]};
  bad = {
    'notEnoughInputs',       1, {2, 5}
    'notEnoughInputs',       0, {}
    'tooManyOutputs',        2, good
    'notRealScalar',         1, {[], 5, 4}
    'notRealScalar',         1, {2 + 1i, 5, 4}
    'notRealScalar',         1, {2, sparse(5), 4}
    'notRealScalar',         1, {2, '5', 4}
    'notRealScalar',         1, {2, 5, {4}}
    'notRealScalar',         1, {struct('a', 2), 5, 4}
    'indexNotFinite',        1, {2, 5, NaN}
    'indexNotFinite',        1, {2, 5, -Inf}
    'indexOverflow',         1, {2, 5, 2^31}
    'indexOutOfRange',       1, {2, 5, -1}
    'indexOutOfRange',       1, {2, 5, -0.5 - 1}
  };
  check_bad_calls ('uniform_grid', good, expected, bad);

  % centrefill_extrema: the worked example (extrema in 2..19 exactly at 3, 6,
  % 9, 12, 15 and 18).
  E = interp1 ([1 3 6 9 12 15 18 20], [0 1 -1 1 -1 1 -1 0.5], 1:20);
  A = repmat (7.25, 1, 9);
  V = repmat (-2.5, 1, 9);
  good = {20, E, 4, 0.25, -3, 15, 6, 10, 11, A, V};
  expected = {[0, grid_angle([3 9 12 15 18], 20), k_grid_pi], [1, -1, 1, 1, -1, 0, 0.5]};
  A12 = zeros (1, 12);
  bad = {
    'notEnoughInputs',       2, good(1:10)
    'notEnoughInputs',       0, {}
    'tooManyOutputs',        3, good
    'notRealScalar',         2, {20, E, 4, [], -3, 15, 6, 10, 11, A, V}
    'notRealScalar',         2, {20, E, 4, 0.25, {-3}, 15, 6, 10, 11, A, V}
    'notRealScalar',         2, {20, E, 4, 0.25, -3, 15, 6, 10i, 11, A, V}
    'notRealScalar',         2, {'a', E, 4, 0.25, -3, 15, 6, 10, 11, A, V}
    'notRealScalar',         2, {20, E, 4, 0.25, -3, 15, sparse(6), 10, 11, A, V}
    'indexNotFinite',        2, {20, E, 4, 0.25, -3, 15, 6, 10, NaN, A, V}
    'indexNotFinite',        2, {20, E, 4, 0.25, -3, Inf, 6, 10, 11, A, V}
    'indexOverflow',         2, {20, E, 4, 0.25, -3, 15, 6, 2^31, 11, A, V}
    'indexOverflow',         2, {20, E, -2^31 - 1, 0.25, -3, 15, 6, 10, 11, A, V}
    'notRealDoubleArray',    2, {20, single(E), 4, 0.25, -3, 15, 6, 10, 11, A, V}
    'notRealDoubleArray',    2, {20, E, 4, 0.25, -3, 15, 6, 10, 11, int32(A), V}
    'notRealDoubleArray',    2, {20, E, 4, 0.25, -3, 15, 6, 10, 11, A, sparse(V)}
    'notRealDoubleArray',    2, {20, E, 4, 0.25, -3, 15, 6, 10, 11, A * 1i, V}
    'notRealDoubleArray',    2, {20, num2cell(E), 4, 0.25, -3, 15, 6, 10, 11, A, V}
    'arrayTooShort',         2, {21, E, 4, 0.25, -3, 15, 6, 10, 11, A, V}
    'arrayTooShort',         2, {20, E, 4, 0.25, -3, 15, 6, 10, 11, A(1:6), V}
    'arrayTooShort',         2, {20, E, 4, 0.25, -3, 15, 6, 10, 11, A, V(1:6)}
    'arrayTooShort',         2, {20, E, 4, 0.25, -3, 15, 9, 10, 11, A, V}
    % N >= 3, c1 <= N - 2, c2 >= 3, 1 <= M <= 2^31 - 2, d0 and u0 in 2..N-1
    'indexOutOfRange',       2, {2, E, 0, 0.25, -3, 15, 6, 10, 11, A, V}
    'indexOutOfRange',       2, {20, E, 19, 0.25, -3, 15, 6, 10, 11, A, V}
    'indexOutOfRange',       2, {20, E, 4, 0.25, -3, 2, 6, 10, 11, A, V}
    'indexOutOfRange',       2, {20, E, 4, 0.25, -3, 15, 0, 10, 11, A, V}
    'indexOutOfRange',       2, {20, E, 4, 0.25, -3, 15, 2^31 - 1, 10, 11, A, V}
    'indexOutOfRange',       2, {20, E, 4, 0.25, -3, 15, 6, 1, 11, A, V}
    'indexOutOfRange',       2, {20, E, 4, 0.25, -3, 15, 6, 20, 11, A, V}
    'indexOutOfRange',       2, {20, E, 4, 0.25, -3, 15, 6, 10, 1.5, A, V}
    'indexOutOfRange',       2, {20, E, 4, 0.25, -3, 15, 6, 10, 20, A, V}
    % depending on E: the two ranges hold more than M + 1 extrema; too few
    % extrema around the centre-out starts
    'setOverfull',           2, {20, E, 18, 0.25, -3, 15, 4, 10, 11, A, V}
    'centreScanLeftGrid',    2, {20, E, 4, 0.25, -3, 15, 10, 10, 11, A12, A12}
    'centreScanLeftGrid',    2, {20, 1:20, 4, 0.25, -3, 15, 6, 10, 11, A, V}
  };
  check_bad_calls ('centrefill_extrema', good, expected, bad);

  % edgeset_extrema: the worked example (E repeats 0, 1, 0, -1; the local
  % extrema are the even indices).
  E = repmat ([0 1 0 -1], 1, 6)(1:21);
  A = repmat (7.25, 1, 24);
  V = repmat (-2.5, 1, 24);
  good = {21, E, 7, 9, 13, 15, 10, 11, 12, 3, -2.5, 3, A, V};
  expected = {[0, grid_angle([2 4 7 9 10 12 13 15 20], 21), k_grid_pi], [1, -1, 0, -1, 0, 0, 0, -1, 1, 0, 0]};
  with = @(k, x) [good(1:k-1), {x}, good(k+1:end)];
  bad = {
    'notEnoughInputs',       2, good(1:13)
    'notEnoughInputs',       0, {}
    'tooManyOutputs',        3, good
    'notRealScalar',         2, with(11, 'x')
    'notRealScalar',         2, with(12, [])
    'notRealScalar',         2, with(6, sparse(15))
    'notRealScalar',         2, with(3, {7})
    'indexNotFinite',        2, with(10, Inf)
    'indexNotFinite',        2, with(7, NaN)
    'indexOverflow',         2, with(4, -2^31 - 1)
    'indexOverflow',         2, with(9, 2^31)
    'notRealDoubleArray',    2, with(2, E * 1i)
    'notRealDoubleArray',    2, with(2, single(E))
    'notRealDoubleArray',    2, with(13, A > 0)
    'notRealDoubleArray',    2, with(14, num2cell(V))
    'arrayTooShort',         2, with(1, 22)
    'arrayTooShort',         2, with(13, A(1:10))
    'arrayTooShort',         2, with(14, V(1:10))
    'arrayTooShort',         2, with(7, 24)
    % N >= 4, e1..e3 in 1..N, e4 in 4..N, 1 <= M, d0 and u0 in 2..N-1, and
    % the caps p1 - 1 and p1 + p3 - 2 inside int32
    'indexOutOfRange',       2, with(1, 3)
    'indexOutOfRange',       2, with(3, 0)
    'indexOutOfRange',       2, with(3, 22)
    'indexOutOfRange',       2, with(4, 0.5)
    'indexOutOfRange',       2, with(5, 22)
    'indexOutOfRange',       2, with(6, 3)
    'indexOutOfRange',       2, with(6, 22)
    'indexOutOfRange',       2, with(7, 0)
    'indexOutOfRange',       2, with(8, 1)
    'indexOutOfRange',       2, with(8, 21)
    'indexOutOfRange',       2, with(9, 1)
    'indexOutOfRange',       2, with(9, 21)
    'indexOutOfRange',       2, with(10, -2^31)
    'indexOutOfRange',       2, with(12, 2^31 - 1)
    'indexOutOfRange',       2, [good(1:9), {-5, -2.5, -2^31}, good(13:14)]
    % depending on E: more than M + 1 points before the centre-out scan; no
    % extrema around the centre-out starts
    'setOverfull',           2, with(7, 5)
    'centreScanLeftGrid',    2, [good(1), {0:20}, good(3:6), {11}, good(8:14)]
  };
  check_bad_calls ('edgeset_extrema', good, expected, bad);

  printf ('test_bad_calls: all checks passed\n');
end

function check_bad_calls (name, good, expected, bad)
  fn = str2func (name);
  check_good_call (fn, good, expected, [name ' before the bad calls']);
  for k = 1:rows (bad)
    identifier = [name ':' bad{k, 1}];
    what = sprintf ('%s bad call %d (%s)', name, k, bad{k, 1});
    try
      outputs = cell (1, bad{k, 2});
      if (bad{k, 2} == 0)
        fn (bad{k, 3}{:});
      else
        [outputs{:}] = fn (bad{k, 3}{:});
      end
    catch err
      if (! strcmp (err.identifier, identifier))
        error ('%s: expected %s, got "%s": %s', what, identifier, err.identifier, err.message);
      end
      check_good_call (fn, good, expected, ['good call after ' what]);
      continue;
    end
    error ('%s: expected %s, but the call returned', what, identifier);
  end
end

function check_good_call (fn, good, expected, what)
  outputs = cell (1, numel (expected));
  [outputs{:}] = fn (good{:});
  for r = 1:numel (expected)
    expect_bits (outputs{r}, expected{r}, sprintf ('%s, row %d', what, r));
  end
end
