function test_cosine_interp ()
  % The plug-in against the interpolation formula evaluated here, in the
  % same operation order, with Octave's cos (the same C library cosine).
  rand ('seed', 4);
  shapes = [1 0; 3 1; 5 2; 12 3; 20 6; 33 11];
  for s = 1:rows (shapes)
    M = shapes(s, 1); n = shapes(s, 2);
    X = 8 * rand (1, M) - 4; W = 8 * rand (1, n) - 4; Y = 8 * rand (1, n) - 4;
    expect_same (cosine_interp (X, W, Y, M, n), literal (X, W, Y, M, n), sprintf ('M = %d, n = %d', M, n));
  end

  % Special values: NaN and infinite angles, a repeated node, a negated
  % node (equal cosines), nodes whose cosines both round to 1.0.
  X = [0.3, NaN, Inf, -Inf, 0, -0, 1e300, 2.2, 1e-9];
  W = [0.4, 2.0, 1.1, 0.4, 2.9, -2.0, 1e-9, 2e-9];
  Y = [1, -2, 0.5, NaN, Inf, -0, 3, 5e-324];
  for n = [2 3 4 5 6 8]
    expect_same (cosine_interp (X, W, Y, 9, n), literal (X, W, Y, 9, n), sprintf ('special values, n = %d', n));
  end

  % Counts: M = 0 reads nothing; n <= 0 gives +0.0; n = 1 computes no cosine.
  expect_bits (cosine_interp ([], [], [], 0, 5), zeros (1, 0), 'M = 0');
  expect_bits (cosine_interp ([1 NaN], [], [], 2, -3), [0 0], 'n < 0');
  expect_bits (cosine_interp ([1 NaN Inf], NaN, 2.5, 3, 1), [2.5 2.5 2.5], 'n = 1');
  expect_bits (cosine_interp ([1 NaN], 0.2, -0, 2, 1), [0 0], 'n = 1 with -0');
  % At a node the result is that node's value exactly.
  W = [0.1, 0.7, 1.3, 1.9, 2.6, 3.1]; Y = [1.5, -2.25, 0.1, 7, -0.3, 1e-3];
  expect_bits (cosine_interp (W, W, Y, 6, 6), Y, 'at the nodes');
  % Equal node cosines: every element infinite or NaN.
  R = cosine_interp ([0 1 2 3], [0.3 1.2 0.3], [1 2 3], 4, 3);
  if (! all (isinf (R) | isnan (R)))
    error ('equal node cosines gave a finite element');
  end
  % Prefixes only; truncated counts; column and matrix inputs; extra inputs.
  X = [0.2 1.1 2.9 NaN]; W = [0.3 1.0 2.0 2.8 NaN]; Y = [1 -1 0.5 2 Inf];
  expect_bits (cosine_interp (X', reshape ([W 0], 2, 3), Y, 3.9, int32 (4), 'extra'), ...
               literal (X, W, Y, 3, 4), 'prefixes and truncated counts');

  X0 = X; W0 = W; Y0 = Y;
  cosine_interp (X, W, Y, 3, 4);
  expect_bits ([X W Y], [X0 W0 Y0], 'inputs after the call');

  id = 'cosine_interp:';
  expect_error ([id 'notEnoughInputs'], @cosine_interp, X, W, Y, 3);
  expect_error ([id 'notRealDoubleArray'], @cosine_interp, single (X), W, Y, 3, 4);
  expect_error ([id 'notRealDoubleArray'], @cosine_interp, X, W * 1i, Y, 3, 4);
  expect_error ([id 'notRealDoubleArray'], @cosine_interp, X, W, sparse (Y), 3, 4);
  expect_error ([id 'notRealScalar'], @cosine_interp, X, W, Y, [], 4);
  expect_error ([id 'indexNotFinite'], @cosine_interp, X, W, Y, 3, NaN);
  expect_error ([id 'indexOverflow'], @cosine_interp, X, W, Y, 2^31, 4);
  expect_error ([id 'indexOutOfRange'], @cosine_interp, X, W, Y, -1, 4);
  expect_error ([id 'arrayTooShort'], @cosine_interp, X, W, Y, 5, 4);
  expect_error ([id 'arrayTooShort'], @cosine_interp, X, W, Y(1:2), 3, 4);
  expect_outputs_error ([id 'tooManyOutputs'], 2, @cosine_interp, X, W, Y, 3, 4);
  printf ('test_cosine_interp: all checks passed\n');
end

function R = literal (X, W, Y, M, n)
  % The evaluation loop as written: three cosines in every inner step.
  R = zeros (1, M);
  for i = 1:M
    x = X(i);
    s = 0;
    for j = 1:n
      p = 1;
      for k = [1:j-1, j+1:n]
        ck = cos (W(k));
        cx = cos (x);
        t = (cx - ck) * p;
        cj = cos (W(j));
        p = t / (cj - ck);
      end
      s = s + p * Y(j);
    end
    R(i) = s;
  end
end

function expect_same (actual, expected, what)
  % Every element that is not NaN has the expected bits; an element is NaN
  % exactly where the expected one is; a NaN's sign and payload are not
  % promised (IEEE 754 leaves them open, and they differ between lanes,
  % kernel paths and processors), so they are not compared.
  if (! isequal (size (actual), size (expected)) || ! isequal (isnan (actual), isnan (expected)))
    error ('%s: sizes or NaN positions differ', what);
  end
  actual(isnan (actual)) = 0;
  expected(isnan (expected)) = 0;
  expect_bits (actual, expected, what);
end
