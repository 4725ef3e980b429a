function test_designs ()
  % The designer over the real plug-ins, as a user calls it: each design is
  % checked from its taps alone, measured on 65536 points of the requested
  % bands by a sum written here, not by the designer's own code; every band
  % structure and parity; the old design functions on the same machinery;
  % and every wrong call an identified error of the designer.
  if (exist ('remez_fir') == 0)
    % Until the designer is installed beside the plug-ins, it is taken from
    % the source tree.
    addpath (fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'designer'));
  end
  cases = {
    % order  band edges                          amplitudes           weights              type
       20,  [0 0.3 0.5 1],                       [1 1 0 0],           [1 1],               'lowpass'
       21,  [0 0.3 0.5 1],                       [1 1 0 0],           [1 1],               'lowpass'
       30,  [0 0.4 0.5 1],                       [0 0 1 1],           [10 1],              'highpass'
       34,  [0 0.2 0.3 0.5 0.6 1],               [0 0 1 1 0 0],       [1 100 1],           'bandpass'
       35,  [0 0.2 0.3 0.5 0.6 1],               [0 0 1 1 0 0],       [1 100 1],           'bandpass'
       40,  [0 0.2 0.3 0.6 0.7 1],               [1 1 0 0 1 1],       [1 5 1],             'bandstop'
      % Two designs whose taps once missed the reported error by far.
      262,  [0 0.094952 0.18449 0.20449 0.282032 1], [0 0 1 1 0 0],   [2.35 45.03 39.98],  'bandpass'
       60,  [0 0.527496 0.88556 1],              [1 1 0 0],           [35.43 38.22],       'lowpass'
  };
  errs = zeros (1, rows (cases));
  for c = 1:rows (cases)
    [n, f, a, w, type] = cases{c, :};
    what = sprintf ('remez_fir (%d, %s, %s, %s)', n, mat2str (f), mat2str (a), mat2str (w));
    [h, err, info] = remez_fir (n, f, a, w);
    errs(c) = err;
    if (numel (h) != n + 1 || ! isequal (h, fliplr (h)) || ! all (isfinite (h)))
      error ('%s: taps are not a finite symmetric row of %d', what, n + 1);
    end
    if (! strcmp (info.type, type) || ! info.converged)
      error ('%s: type %s, converged %d', what, info.type, info.converged);
    end
    measured = band_error (h, f, a, w);
    % err is the maximum over the bands as a whole, a sampled maximum lies
    % at most a little below it.
    if (measured > err * (1 + 1e-9) || measured < err * (1 - 1e-4))
      error ('%s: err %.9g, but the taps give %.9g on 65536 points', what, err, measured);
    end
    % The levelled error of a reference in the bands bounds the best
    % achievable error from below, so this puts err within 0.02% of it.
    if (err < info.delta || err > info.delta * (1 + 2e-4))
      error ('%s: err %.9g is not within 0.02%% above the bound %.9g', what, err, info.delta);
    end
  end
  % scipy.signal.remez 1.10.1 (grid density 128) on the same bands: its
  % taps measure 1.145950e-02, with the edges asked for.
  if (errs(1) > 1.145950e-02)
    error ('21 taps, edges 0.3 and 0.5: err %.9g above scipy''s 1.145950e-02', errs(1));
  end

  % Both two-band exchange steps find the same extrema: the same taps, bit
  % for bit.  The old design functions are the same design in cycles per
  % sample, with equal weights when none are given.
  lp = remez_fir (40, [0 0.2 0.3 1], [1 1 0 0], [1 4]);
  expect_bits (remez_fir (40, [0 0.2 0.3 1], [1 1 0 0], [1 4], 'exchange', 'centrefill'), lp, ...
               'centrefill taps against twoband taps');
  [h, delta, ext, iter, info] = remez_lowpass (41, [0.1 0.15], [1 4]);
  expect_bits (h, lp, 'remez_lowpass against remez_fir');
  if (abs (delta - band_error (h, [0 0.2 0.3 1], [1 1 0 0], [1 4])) > 1e-4 * delta ...
      || numel (ext) != 22 || any (diff (ext) <= 0) || iter < 1 || ! isequal (info.edges, [0.1 0.15]))
    error ('remez_lowpass: delta, reference set, iteration count or edges wrong');
  end
  expect_bits (remez_lowpass (41, [0.1; 0.15]), remez_lowpass (41, [0.1 0.15], [1 1]), ...
               'remez_lowpass with edges as a column and no weights');
  expect_bits (remez_bandpass (35, [0.1 0.15 0.25 0.3], [1 100 1]), ...
               remez_fir (34, [0 0.2 0.3 0.5 0.6 1], [0 0 1 1 0 0], [1 100 1]), ...
               'remez_bandpass against remez_fir');
  % One value on every band: the centre tap alone, with no error.
  [h, err] = remez_fir (10, [0 0.3 0.5 1], [2 2 2 2]);
  expect_bits ([h, err], [zeros(1, 5), 2, zeros(1, 5), 0], 'constant response');

  % No convergence within maxiter is a warning with the best design.
  lastwarn ('');
  [h, err, info] = remez_fir (60, [0 0.2 0.3 1], [1 1 0 0], [1 4], 'maxiter', 2);
  [~, id] = lastwarn ();
  if (! strcmp (id, 'remez_fir:noConvergence') || info.converged || numel (h) != 61 ...
      || abs (band_error (h, [0 0.2 0.3 1], [1 1 0 0], [1 4]) - err) > 1e-4 * err)
    error ('maxiter 2: expected the warning remez_fir:noConvergence and the best design, got "%s"', id);
  end

  std = {60, [0 0.2 0.3 1], [1 1 0 0]};
  bad = {
    'remez_fir:badArgument',        {}
    'remez_fir:badArgument',        {60, [0 0.2 0.3 1]}
    'remez_fir:badArgument',        {int32(60), std{2:3}}
    'remez_fir:badArgument',        {single(60), std{2:3}}
    'remez_fir:badArgument',        {0, std{2:3}}
    'remez_fir:badArgument',        {60.5, std{2:3}}
    'remez_fir:badArgument',        {60, [0.1 0.2 0.3 1], [1 1 0 0]}
    'remez_fir:badArgument',        {60, [0 0.2 0.3 0.9], [1 1 0 0]}
    'remez_fir:badArgument',        {60, [0 0.3 0.2 1], [1 1 0 0]}
    'remez_fir:badArgument',        {60, [0 0.2 0.2 1], [1 1 0 0]}
    'remez_fir:badArgument',        {60, [0 0.1 0.2 0.3 0.4 0.5 0.6 1], [1 1 0 0 1 1 0 0]}
    'remez_fir:badArgument',        {60, [0 0.2 NaN 1], [1 1 0 0]}
    'remez_fir:badArgument',        {60, [0 0.2i 0.3 1], [1 1 0 0]}
    'remez_fir:badArgument',        {60, [0 0.2 0.3 1], [1 1 0]}
    'remez_fir:badArgument',        {60, [0 0.2 0.3 1], [1 0.9 0 0]}
    'remez_fir:badArgument',        {std{:}, [1 1 1]}
    'remez_fir:badArgument',        {std{:}, [1 0]}
    'remez_fir:badArgument',        {std{:}, [1 1], 'densty', 64}
    'remez_fir:badArgument',        {std{:}, [1 1], 'tol'}
    'remez_fir:badArgument',        {std{:}, 'tol', 0}
    'remez_fir:badArgument',        {std{:}, 'tol', -1}
    'remez_fir:badArgument',        {std{:}, 'maxiter', 0}
    'remez_fir:badArgument',        {std{:}, 'density', 4}
    'remez_fir:badArgument',        {std{:}, 'exchange', 'edgeset'}
    'remez_fir:badArgument',        {std{:}, 32, 64}
    'remez_fir:badArgument',        {1, [0 0.2 0.3 0.5 0.6 1], [0 0 1 1 0 0]}
    'remez_fir:impossibleResponse', {61, [0 0.2 0.3 1], [0 0 1 1]}
    'remez_fir:impossibleResponse', {41, [0 0.2 0.3 0.6 0.7 1], [1 1 0 0 1 1]}
    'remez_lowpass:badArgument',    {}
    'remez_lowpass:badArgument',    {61}
    'remez_lowpass:badArgument',    {20, [0.1 0.2], [1 1]}
    'remez_lowpass:badArgument',    {int32(61), [0.1 0.2], [1 1]}
    'remez_lowpass:badArgument',    {single(61), [0.1 0.2], [1 1]}
    'remez_lowpass:badArgument',    {21, [0.2 0.1], [1 1]}
    'remez_lowpass:badArgument',    {21, [0.1 0.6], [1 1]}
    'remez_lowpass:badArgument',    {21, [0.1 0.2], [1 -1]}
    'remez_lowpass:badArgument',    {61, [0.1 0.2], [1 1], 32}
    'remez_lowpass:badArgument',    {61, [0.1 0.2], [1 1], struct('tool', 1e-6)}
    'remez_lowpass:badArgument',    {61, [0.1 0.2], [1 1], struct('tol', -1)}
    'remez_lowpass:badArgument',    {61, [0.1 0.2], [1 1], struct('tol', 0)}
    'remez_lowpass:badArgument',    {21, [0.1 0.2], [1 1], struct('exchange', 'other')}
    'remez_lowpass:badArgument',    {21, [0.1 0.2], [1 1], struct(), 5}
    'remez_bandpass:badArgument',   {31, [0.1 0.15 0.3], [1 1 1]}
    'remez_bandpass:badArgument',   {31, [0.1 0.15 0.15 0.35], [1 1 1]}
    'remez_bandpass:badArgument',   {31, [0.1 0.15 0.3 0.35], [1 1]}
  };
  for k = 1:rows (bad)
    expect_error (bad{k, 1}, @(varargin) call_design (bad{k, 1}, varargin{:}), bad{k, 2}{:});
  end
  % Ripples below what doubles resolve: no usable design, and an error
  % that says why (which of the three depends on the rounding).
  for request = {{300, [0 0.1 0.9 1], [1 1 0 0]}, {200, [0 0.4 0.6 1], [1 1 0 0]}}
    try
      remez_fir (request{1}{:});
      error ('remez_fir (%d, %s): a design below rounding came back', request{1}{1}, mat2str (request{1}{2}));
    catch err
      if (! any (strcmp (err.identifier, {'remez_fir:notFinite', 'remez_fir:tooFewExtrema', ...
                                          'remez_fir:tooManyExtrema'})) ...
          || isempty (strfind (err.message, 'double precision')))
        error ('remez_fir (%d, %s): %s: %s', request{1}{1}, mat2str (request{1}{2}), err.identifier, err.message);
      end
    end
  end
  printf ('test_designs: %d designs, %d wrong calls\n', rows (cases), rows (bad) + 2);
end

function call_design (identifier, varargin)
  % Calls the design function that IDENTIFIER belongs to.
  feval (strtok (identifier, ':'), varargin{:});
end

function e = band_error (h, f, a, w)
  % max over the bands of w |a - amplitude| on 65536 points of [0, pi].
  L = numel (h);
  x = (0:65535) * (pi / 65535);
  offsets = (0:L - 1) - (L - 1) / 2;
  e = 0;
  for b = 1:numel (f) / 2
    xb = x(x >= pi * f(2 * b - 1) & x <= pi * f(2 * b));
    amp = cos (xb' * offsets) * h(:);
    e = max (e, w(b) * max (abs (a(2 * b) - amp)));
  end
end
