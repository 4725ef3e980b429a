function [err, peaks, band_dev] = measure_error (h, edges, desired, weights)
  % The largest weighted error of the taps H on the bands, and where it peaks.
  %   EDGES(b, :) are the edge angles of band b (radians), DESIRED and
  %   WEIGHTS one value per band.  The amplitude of H is evaluated from its
  %   taps alone on 32 points per coefficient and per pi; every local
  %   maximum of the weighted error among the samples, a band edge
  %   included (the peak may lie between it and the next sample), is
  %   refined by Newton's method on its derivative within its neighbours.
  %   ERR and BAND_DEV are upper bounds of the taps' own error: the largest
  %   error at the refined peaks and the band edges, evaluated again with
  %   a bound of its rounding (bounded_amplitude), and a part in 10^9 for
  %   each peak's location.  PEAKS are the
  %   refined angles of the interior local maxima, BAND_DEV(b) the bound of
  %   the largest |desired - amplitude| on band b.
  L = numel (h);
  if (mod (L, 2))
    m = (L - 1) / 2;
    coef = [h(m + 1), 2 * h(m + 2:end)]';
    q = 0:m;
  else
    M = L / 2;
    coef = 2 * h(M + 1:end)';
    q = (1:M) - 0.5;
  end
  amp = @(x) cos (x(:) * q) * coef;
  slope = @(x) -(sin (x(:) * q) * (q' .* coef));
  curve = @(x) -(cos (x(:) * q) * (q' .^ 2 .* coef));
  located = 1e-9;
  step = pi / (32 * numel (q));
  err = 0;
  peaks = [];
  band_dev = zeros (1, size (edges, 1));
  for b = 1:size (edges, 1)
    lo = edges(b, 1);
    hi = edges(b, 2);
    x = linspace (lo, hi, max (3, ceil ((hi - lo) / step) + 1));
    x([1, end]) = [lo, hi];
    n = numel (x);
    dev = abs (desired(b) - amp (x))';
    % Local maxima of the samples, the ends among them, each with the
    % bracket of its neighbours.
    lower = [-Inf, dev(1:end-1)];
    upper = [dev(2:end), -Inf];
    at = find (dev >= lower & dev >= upper);
    left = x(max (at - 1, 1));
    right = x(min (at + 1, n));
    t = x(at);
    % An end starts from the middle of its interval.
    t(at == 1) = (x(1) + x(min (2, n))) / 2;
    t(at == n) = (x(max (n - 1, 1)) + x(n)) / 2;
    for k = 1:8
      t = t - (slope (t) ./ curve (t))';
      t(~isfinite (t)) = left(~isfinite (t));
      t = min (max (t, left), right);
    end
    if (~isempty (t))
      % A step that went astray (a flat second derivative) gives way to
      % the sampled point.
      dev_t = abs (desired(b) - amp (t))';
      astray = ~(dev_t >= dev(at));
      t(astray) = x(at(astray));
      peaks = [peaks, t(t > lo & t < hi)];
    end
    % The bound: at the refined peaks and both edges, the amplitude again
    % with its rounding bounded.
    [a, r] = bounded_amplitude ([lo, t, hi], q, coef);
    d = abs (desired(b) - a);
    bound = d * (1 + located) + r + eps * (abs (desired(b)) + d);
    band_dev(b) = max (bound);
    err = max (err, weights(b) * band_dev(b) * (1 + eps));
  end
end

function [a, r] = bounded_amplitude (x, q, coef)
  % sum_k coef(k) cos (x q(k)) at the angles x, and a bound of its
  % rounding.  Each phase is split exactly: x = hi + lo with hi of 26
  % bits, so that hi q (q a multiple of 1/2 below 2^16) is exact and lo q
  % is below 2^-26 of the phase; cos (hi q + lo q) from the cosine and
  % sine of both, within five units of rounding; the terms summed with
  % their rounding carried (Neumaier), which leaves a unit of the sum and
  % a second-order term of the number of terms squared.
  x = x(:)';
  split = 134217729 * x;
  hi = split - (split - x);
  lo = x - hi;
  a = zeros (size (x));
  carry = zeros (size (x));
  for k = 1:numel (q)
    term = coef(k) * (cos (hi * q(k)) .* cos (lo * q(k)) - sin (hi * q(k)) .* sin (lo * q(k)));
    s = a + term;
    big = abs (a) >= abs (term);
    carry(big) = carry(big) + ((a(big) - s(big)) + term(big));
    carry(~big) = carry(~big) + ((term(~big) - s(~big)) + a(~big));
    a = s;
  end
  a = a + carry;
  mass = sum (abs (coef));
  n = numel (q);
  r = eps * (6 * mass + abs (a)) + 2 * (n * eps) ^ 2 * mass + eps * 2 ^ -25 * abs (x) * (abs (q) * abs (coef));
end
