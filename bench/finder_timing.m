function finder_timing (sizes)
  % Times the three finders on large sets in Octave: one call each on a
  % random E with N = 3 M, every scan taking part (forward and backward
  % scans a quarter of the set each, the centre-out scan the rest). Run
  % from the repository root after building:
  %   octave-cli --no-gui --norc --quiet --eval "addpath('build/octave'); addpath('bench'); finder_timing()"
  % FINDER_TIMING (SIZES) takes the values of M; the default is 1e4, 1e5, 1e6.
  if (nargin < 1)
    sizes = [1e4 1e5 1e6];
  end
  printf ('%-20s %10s %10s\n', 'finder', 'M', 'seconds');
  for M = sizes
    N = 3 * M;
    rand ('seed', 1);
    E = rand (1, N);
    A = zeros (1, M + 1); V = A;
    % Random E has an extremum at about two grid points in three, so
    % N / 8 grid points at each end give about M / 4 points each.
    c1 = floor (N / 8); c2 = N - floor (N / 8);
    d0 = floor (N / 2); u0 = d0 + 1;
    tic; twoband_extrema (N, E, c1, c2, M, A, V); t = toc;
    printf ('%-20s %10d %10.3f\n', 'twoband_extrema', M, t);
    tic; centrefill_extrema (N, E, c1, 0, 0, c2, M, d0, u0, A, V); t = toc;
    printf ('%-20s %10d %10.3f\n', 'centrefill_extrema', M, t);
    p1 = floor (M / 4); p3 = floor (M / 4);
    tic; edgeset_extrema (N, E, c1, d0 - 7, u0 + 7, c2, M, d0, u0, p1, 0, p3, A, V); t = toc;
    printf ('%-20s %10d %10.3f\n', 'edgeset_extrema', M, t);
  end
end
