function expect_bits (actual, expected, what)
  % Fails unless ACTUAL and EXPECTED are equal-sized and equal bit for bit.
  if (! isequal (size (actual), size (expected)))
    error ('%s: size %s, expected %s', what, mat2str (size (actual)), mat2str (size (expected)));
  end
  a = cellstr (num2hex (actual(:)));
  e = cellstr (num2hex (expected(:)));
  bad = find (! strcmp (a, e));
  if (! isempty (bad))
    k = bad(1);
    error ('%s: element %d is %s (%.17g), expected %s (%.17g)', what, k, a{k}, actual(k), e{k}, expected(k));
  end
end
