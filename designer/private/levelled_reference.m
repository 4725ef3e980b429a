function [delta, c] = levelled_reference (x, d, wt)
  % The levelled error DELTA and the amplitude C on a reference set.
  %   X are the cosines of the reference angles (ascending angle), D the
  %   desired amplitude and WT the weight there.  The polynomial of degree
  %   numel (X) - 2 in cos w that equals C(k) = D(k) - (-1)^(k-1) DELTA / WT(k)
  %   at every reference point exists for this DELTA only:
  %     DELTA = sum (g .* D) / sum (g .* (-1)^(k-1) ./ WT),
  %   g(k) = 1 / prod over j ~= k of (X(k) - X(j)), the barycentric weights.
  %   The factor 2 in each difference keeps the products of about 100 small
  %   differences well inside the range of doubles.
  n = numel (x);
  g = zeros (1, n);
  for k = 1:n
    g(k) = 1 / prod (2 * (x(k) - x([1:k-1, k+1:n])));
  end
  alt = (-1) .^ (0:n-1);
  delta = sum (g .* d) / sum (g .* alt ./ wt);
  c = d - alt .* delta ./ wt;
end
