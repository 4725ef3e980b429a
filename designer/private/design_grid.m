function [w, bands] = design_grid (points)
  % The design grid from the points of each band.
  %   POINTS{b} is the ascending row of angles of band b, its edges first
  %   and last.  Between two bands the grid holds two points of the
  %   transition band, where the error is zero, so that a band edge counts
  %   as an extremum whenever the error grows towards it, and the finders'
  %   centre-out scans can start on a flat zero.  W is the whole grid, and
  %   BANDS(b, :) the first and last grid index of band b.
  K = numel (points);
  parts = cell (1, 2 * K - 1);
  bands = zeros (K, 2);
  count = 0;
  for b = 1:K
    if (b > 1)
      t = uniform_grid (points{b - 1}(end), points{b}(1), 4);
      parts{2 * b - 2} = t(2:3);
      count = count + 2;
    end
    parts{2 * b - 1} = points{b};
    bands(b, :) = count + [1, numel(points{b})];
    count = count + numel (points{b});
  end
  w = [parts{:}];
end
