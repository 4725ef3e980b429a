function plugin_timing ()
  % Times each plug-in against the vectorised Octave code a user would write
  % instead, and the bare cost of calling a plug-in. Run from the repository
  % root after building:
  %   octave-cli --no-gui --norc --no-history --quiet --eval "addpath('build/octave'); addpath('bench'); plugin_timing()"
  % Ratios are Octave time / plug-in time (above 1: the plug-in is faster).
  k_grid_pi = hex2num ('400921FB4D12D84A');
  printf ('%-44s %12s %12s %8s\n', 'case', 'plug-in', 'Octave', 'ratio');

  t_plug = best_time (@() uniform_grid (0, 1, 0));
  t_oct = best_time (@() empty_function ());
  report ('call overhead: uniform_grid(0,1,0) vs empty .m', t_plug, t_oct);

  for n = [16 64 256]
    M = 16 * n;
    W = ((0:n-1) + 0.5) * k_grid_pi / n;
    Y = sin (3 * W) + 0.1 * (1:n) / n;
    X = (0:M-1) * k_grid_pi / (M - 1);
    R = cosine_interp (X, W, Y, M, n);
    Rv = cosine_vectorised (X, W, Y);
    t_plug = best_time (@() cosine_interp (X, W, Y, M, n));
    t_oct = best_time (@() cosine_vectorised (X, W, Y));
    report (sprintf ('cosine_interp n = %d, M = %d', n, M), t_plug, t_oct);
    printf ('%44s max |difference| %.3g\n', '', max (abs (R - Rv)));
  end

  for M = [16 64 256]
    N = 16 * (M + 1);
    t_plug = best_time (@() uniform_grid (0, k_grid_pi, N));
    t_oct = best_time (@() linspace (0, k_grid_pi, N));
    report (sprintf ('uniform_grid N = %d vs linspace', N), t_plug, t_oct);
  end

  for M = [16 64 256]
    N = 16 * (M + 1);
    E = cos (M * (0:N-1) * k_grid_pi / (N - 1));
    c1 = floor (N / 2); c2 = c1 + 1;
    A = zeros (1, M + 1); V = A;
    [a, v] = twoband_extrema (N, E, c1, c2, M, A, V);
    [av, vv] = twoband_vectorised (N, E, c1, c2, M, A, V);
    if (! isequal (a, av) || ! isequal (v, vv))
      error ('the vectorised two-band code disagrees with the plug-in');
    end
    t_plug = best_time (@() twoband_extrema (N, E, c1, c2, M, A, V));
    t_oct = best_time (@() twoband_vectorised (N, E, c1, c2, M, A, V));
    report (sprintf ('twoband_extrema M = %d, N = %d', M, N), t_plug, t_oct);
  end
end

function empty_function ()
end

function t = best_time (f)
  % The best of several timed batches, per call.
  reps = 1;
  tic; f (); once = toc;
  if (once < 0.01)
    reps = max (1, round (0.01 / max (once, 1e-7)));
  end
  t = once;
  batches = 5;
  if (once > 0.5)
    batches = 1;
  end
  for batch = 1:batches
    tic;
    for r = 1:reps
      f ();
    end
    t = min (t, toc / reps);
  end
end

function report (what, t_plug, t_oct)
  printf ('%-44s %9.3f us %9.3f us %8.1f\n', what, 1e6 * t_plug, 1e6 * t_oct, t_oct / t_plug);
end

function R = cosine_vectorised (X, W, Y)
  % The interpolant in cos(w), one term per node, vectorised over X.
  cx = cos (X(:));
  cw = cos (W(:)).';
  n = numel (W);
  R = zeros (numel (X), 1);
  for j = 1:n
    k = [1:j-1, j+1:n];
    R = R + Y(j) * prod ((cx - cw(k)) ./ (cw(j) - cw(k)), 2);
  end
  R = R.';
end

function [A, V] = twoband_vectorised (N, E, c1, c2, M, A, V)
  % Slot 0 the first grid point, the forward extrema after it, the backward
  % extrema from slot M - 1 down to the first free slot, slot M the last.
  k_grid_pi = hex2num ('400921FB4D12D84A');
  i = 2:N-1;
  ext = find ((E(i) - E(i - 1)) .* (E(i) - E(i + 1)) >= 0) + 1;
  fwd = ext(ext <= c1 + 1);
  bwd = fliplr (ext(ext >= c2));
  K = 1 + numel (fwd);
  A(1) = 0; V(1) = E(1);
  A(2:K) = ((fwd - 1) * k_grid_pi) / (N - 1); V(2:K) = E(fwd);
  take = min (numel (bwd), M - K);
  slots = M - (0:take-1);
  A(slots) = ((bwd(1:take) - 1) * k_grid_pi) / (N - 1); V(slots) = E(bwd(1:take));
  A(M + 1) = k_grid_pi; V(M + 1) = E(N);
end
