function [err, peaks, band_dev] = measure_error (h, edges, desired, weights)
  % The largest weighted error of the taps H on the bands, and where it peaks.
  %   EDGES(b, :) are the edge angles of band b (radians), DESIRED and
  %   WEIGHTS one value per band.  The amplitude of H is evaluated from its
  %   taps alone on 32 points per coefficient and per pi, and every
  %   interior local maximum of the weighted error is refined by Newton's
  %   method on its derivative, so ERR is the maximum over each band as a
  %   whole, edges included, not over a grid.  PEAKS are the refined
  %   angles of the local maxima, BAND_DEV(b) the largest |desired -
  %   amplitude| on band b.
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
  step = pi / (32 * numel (q));
  err = 0;
  peaks = [];
  band_dev = zeros (1, size (edges, 1));
  for b = 1:size (edges, 1)
    lo = edges(b, 1);
    hi = edges(b, 2);
    x = linspace (lo, hi, max (3, ceil ((hi - lo) / step) + 1));
    x([1, end]) = [lo, hi];
    dev = abs (desired(b) - amp (x))';
    interior = find (dev(2:end-1) >= dev(1:end-2) & dev(2:end-1) >= dev(3:end)) + 1;
    t = x(interior);
    left = x(interior - 1);
    right = x(interior + 1);
    for k = 1:8
      t = t - (slope (t) ./ curve (t))';
      t = min (max (t, left), right);
    end
    if (~isempty (t))
      % A step that went astray (a flat second derivative) counts only
      % where it still finds a larger error than the sampled point.
      dev_t = abs (desired(b) - amp (t))';
      keep = dev_t >= dev(interior);
      peaks = [peaks, t(keep)];
      dev = [dev, dev_t(keep)];
    end
    band_dev(b) = max (dev);
    err = max (err, weights(b) * band_dev(b));
  end
end
