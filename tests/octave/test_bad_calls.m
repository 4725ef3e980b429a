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
