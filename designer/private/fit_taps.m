function h = fit_taps (w, A, q, even)
  % The symmetric taps whose amplitude takes the values A at the band
  % points W.
  %   The amplitude is sum over k of b(k) cos (q(k) w), with q = 0..m for
  %   an odd length 2m + 1 and q = 1/2..M - 1/2 for an even length 2M, and
  %   A holds the loop's amplitude (times cos (w/2) for an even length),
  %   which is exactly such a sum.  Its coefficients are the least-squares
  %   solution over the band points alone.  The loop's interpolant is
  %   accurate on the bands, but not in the transition bands, where its
  %   extra degree does not quite vanish in floating point; coefficients
  %   from samples there carry that error into the bands.  Fitting on the
  %   bands, by a backward-stable solver, leaves a residual there of the
  %   order of rounding.
  b = cos (w(:) * q) \ A(:);
  if (even)
    half = b' / 2;
    h = [fliplr(half), half];
  else
    h = [fliplr(b(2:end)') / 2, b(1), b(2:end)' / 2];
  end
end
