function test_uniform_grid ()
  % The plug-in against the running sum evaluated here.
  cases = {
    0, 1, 11
    1, 0, 5
    -3.5, 2.25, 7
    0.1, 0.1, 4
    2, 5, 1
    -1.5, 4.25, 2
    0.1, 0.7, 3
    pi, -exp(1), 1000
  };
  for c = 1:rows (cases)
    [a, b, n] = cases{c, :};
    expect_bits (uniform_grid (a, b, n), running_sum (a, b, n), sprintf ('a = %g, b = %g, n = %d', a, b, n));
  end

  % Where the running sum and a + (k - 1) * h part ways on 0..1 in tenths.
  G = uniform_grid (0, 1, 11);
  h = 0.1;
  expect_bits (G([7 8 9 10]), [0.6, 0.7, 0.8 - eps(0.8), 0.9 - eps(0.9)], 'tenths from the sum');
  expect_bits ((6:9) * h, [0.6 + eps(0.6), 0.7 + eps(0.7), 0.8, 0.9], 'tenths from the product');
  expect_bits (G(10) + h, 1 - eps(1) / 2, 'one step past G(10)');
  expect_bits (G(11), 1, 'last point');

  expect_bits (uniform_grid (2, 5, 1), 5, 'one point is b');
  expect_bits (uniform_grid (2, 5, 0), zeros (1, 0), 'no point');
  expect_bits (uniform_grid (2, 5, 0.9), zeros (1, 0), 'count truncated to 0');
  R = uniform_grid (-Inf, Inf, 4);
  if (! (R(1) == -Inf && all (isnan (R(2:3))) && R(4) == Inf))
    error ('-Inf to Inf: got %s', mat2str (R));
  end
  expect_bits (uniform_grid ([1 9], int32 (3), single (5.5), 'extra'), running_sum (1, 3, 5), 'other classes');

  id = 'uniform_grid:';
  expect_error ([id 'notEnoughInputs'], @uniform_grid, 0, 1);
  expect_error ([id 'notRealScalar'], @uniform_grid, [], 1, 3);
  expect_error ([id 'notRealScalar'], @uniform_grid, 0, 1i, 3);
  expect_error ([id 'notRealScalar'], @uniform_grid, 0, 1, '3');
  expect_error ([id 'indexNotFinite'], @uniform_grid, 0, 1, Inf);
  expect_error ([id 'indexOverflow'], @uniform_grid, 0, 1, 2^31);
  expect_error ([id 'indexOutOfRange'], @uniform_grid, 0, 1, -1);
  expect_outputs_error ([id 'tooManyOutputs'], 2, @uniform_grid, 0, 1, 3);
  printf ('test_uniform_grid: all checks passed\n');
end

function G = running_sum (a, b, n)
  h = (b - a) / (n - 1);
  G = zeros (1, n);
  G(1) = a;
  for k = 2:n-1
    G(k) = G(k - 1) + h;
  end
  G(n) = b;
end
