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

  R = uniform_grid (-Inf, Inf, 4);
  if (! (R(1) == -Inf && all (isnan (R(2:3))) && R(4) == Inf))
    error ('-Inf to Inf: got %s', mat2str (R));
  end
  % (Counts, classes and errors are cases of the table that
  % test_contract_cases runs.)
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
