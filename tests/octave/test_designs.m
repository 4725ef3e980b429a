function test_designs ()
  % The designer as a user calls it. Each design of the table is checked
  % from its taps alone, by the design table's measurement
  % (examples/measure_taps.m: the amplitude summed from the taps, sampled
  % densely and at the band edges, where the last ripples are the
  % narrowest, every sampled peak refined), not by the designer's own
  % code: err is the taps' maximum, the design is within the
  % tolerance of the levelled lower bound, the taps have the symmetry of
  % their type. Then the plug-in loop (remez_lowpass, remez_bandpass)
  % against the engine on shared requests, scaling, the constant response,
  % the warning, the minimum order, and every wrong call an identified
  % error of the designer.
  addpath (fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'examples'));
  cases = {
    % order  band edges                               amplitudes            weights          type              expected info.type
       20,  [0 0.3 0.5 1],                            [1 1 0 0],            [1 1],           '',               'lowpass'
       21,  [0 0.3 0.5 1],                            [1 1 0 0],            [1 1],           '',               'lowpass'
       30,  [0 0.4 0.5 1],                            [0 0 1 1],            [10 1],          '',               'highpass'
       34,  [0 0.2 0.3 0.5 0.6 1],                    [0 0 1 1 0 0],        [1 100 1],       '',               'bandpass'
       35,  [0 0.2 0.3 0.5 0.6 1],                    [0 0 1 1 0 0],        [1 100 1],       '',               'bandpass'
       40,  [0 0.2 0.3 0.6 0.7 1],                    [1 1 0 0 1 1],        [1 5 1],         '',               'bandstop'
      262,  [0 0.094952 0.18449 0.20449 0.282032 1],  [0 0 1 1 0 0],        [2.35 45.03 39.98], '',            'bandpass'
       60,  [0 0.527496 0.88556 1],                   [1 1 0 0],            [35.43 38.22],   '',               'lowpass'
      % Narrow bands at the ends, whose last peak lies within a sample
      % spacing of the edge.
       29,  [0 .0120546 .269805 .586676 .972055 1],   [0 0 1 1 0 0],        [1 7.28667 1],   '',               'bandpass'
       48,  [0 .717262 .794822 .814822 .952964 1],    [0 0 1 1 0 0],        [32.54 69.82 6.75], '',            'bandpass'
       61,  [0 .05 .13838 .89706 .98544 1],           [0 0 1 1 0 0],        [1 20.2 1],      '',               'bandpass'
       10,  [0 .05 .15 .3 .95 1],                     [0 0 1 1 0 0],        [1 1 1],         '',               'bandpass'
      % Two taps and three.
        1,  [0 0.1 0.2 1],                            [1 1 0 0],            [1 1],           '',               'lowpass'
        2,  [0 0.1 0.2 1],                            [1 1 0 0],            [1 1],           '',               'lowpass'
      % Six bands, free regions at both ends, a sloped band.
       80,  [0 .1 .15 .3 .35 .5 .55 .7 .75 .9 .95 1], [0 0 1 1 0 0 1 1 0 0 1 1], [1 2 3 4 5 6], '',          'multiband'
       30,  [0.05 0.3 0.4 0.95],                      [0 0 1 1],            [1 1],           '',               'highpass'
       40,  [0 0.3 0.4 1],                            [1 0.5 0 0],          [1 1],           '',               'multiband'
      % Antisymmetric taps: Hilbert transformers of odd and even length,
      % differentiators over the whole band and over part of it.
       30,  [0.1 0.9],                                [1 1],                1,               'hilbert',        'hilbert'
       31,  [0.1 1],                                  [1 1],                1,               'hilbert',        'hilbert'
       31,  [0 1],                                    [0 pi],               1,               'differentiator', 'differentiator'
       30,  [0 0.8 0.9 1],                            [0 0.8*pi 0 0],       [1 10],          'differentiator', 'differentiator'
  };
  for c = 1:rows (cases)
    [n, f, a, w, type, expected] = cases{c, :};
    args = {n, f, a, w};
    if (! isempty (type))
      args{end + 1} = type;
    end
    what = sprintf ('remez_fir (%d, %s, %s, %s%s)', n, mat2str (f), mat2str (a, 6), mat2str (w), ...
                    ifelse_text (isempty (type), '', [', ''' type '''']));
    [h, err, info] = remez_fir (args{:});
    sign = ifelse_value (isempty (type), 1, -1);
    if (numel (h) != n + 1 || ! all (isfinite (h)) || max (abs (h - sign * fliplr (h))) > 1e-14 * max (abs (h)))
      error ('%s: taps are not a finite row of %d with the symmetry of the type', what, n + 1);
    end
    if (! strcmp (info.type, expected) || ! info.converged || info.order != n)
      error ('%s: type %s, converged %d, order %d', what, info.type, info.converged, info.order);
    end
    [measured, band_err] = measure_taps (h, f, a, w, ifelse_text (isempty (type), 'bandpass', type));
    % The sums here are plain double sums: their rounding, a few units of
    % the taps' magnitudes times the weight, is the margin beside 1e-7.
    noise = 4 * eps * sum (abs (h)) * sqrt (n + 1) * max (w) * ifelse_value (strcmp (type, 'differentiator'), 100, 1);
    if (measured > err * (1 + 1e-9) + noise || measured < err * (1 - 1e-7) - noise)
      error ('%s: err %.12g, but the taps give %.12g', what, err, measured);
    end
    % Each band's ripple is its own largest weighted error over its weight.
    ripple = band_err ./ w;
    if (any (abs (info.ripple - ripple) > 1e-7 * ripple + noise ./ w))
      error ('%s: ripple %s, but the taps give %s', what, mat2str (info.ripple, 9), mat2str (ripple, 9));
    end
    % The levelled error of a reference in the bands bounds the best
    % achievable error from below; the design comes within 1e-5 of it, or
    % within the rounding of its sums where the ripple is that small (a few
    % units of rounding per coefficient, against the weighted amplitude).
    level = max (1e-5, 4 * (n / 2 + 1) * eps * max (w) * max (abs (a)) / info.delta);
    if (err < info.delta * (1 - 1e-12) || err > info.delta * (1 + level))
      error ('%s: err %.12g is not within %.3g above the bound %.12g', what, err, level, info.delta);
    end
    if (max (abs (info.error)) > err * (1 + 1e-12) || numel (info.fextr) != numel (info.iextr) ...
        || ! isequal (info.fgrid(info.iextr), info.fextr) || any (diff (info.fgrid) < 0))
      error ('%s: the description does not match the design', what);
    end
  end

  % The loop over the plug-ins designs what the engine designs.
  loop = {
    @() remez_lowpass (41, [0.2 0.3], [1 4]),                  {40, [0 0.2 0.3 1], [1 1 0 0], [1 4]}
    @() remez_lowpass (61, [0.2 0.3], [1 1], struct ('exchange', 'centrefill')), {60, [0 0.2 0.3 1], [1 1 0 0], [1 1]}
    @() remez_bandpass (35, [0.2 0.3 0.5 0.6], [1 100 1]),    {34, [0 0.2 0.3 0.5 0.6 1], [0 0 1 1 0 0], [1 100 1]}
  };
  for k = 1:rows (loop)
    [hl, dl] = loop{k, 1} ();
    [he, de] = remez_fir (loop{k, 2}{:});
    request = loop{k, 2};
    if (abs (measure_taps (hl, request{2:4}, 'bandpass') - dl) > 1e-6 * dl || dl < de * (1 - 1e-6) || dl > de * (1 + 3e-4))
      error ('the plug-in loop on %s: err %.9g against the engine''s %.9g', func2str (loop{k, 1}), dl, de);
    end
    if (max (abs (hl - he)) > 1e-3)
      error ('the plug-in loop on %s: taps differ from the engine''s by %.3g', func2str (loop{k, 1}), max (abs (hl - he)));
    end
  end

  % Amplitudes and weights scaled by powers of two scale the design
  % exactly; by any factor, to rounding, across the range of doubles.
  [h, err] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 10]);
  [h2, err2] = remez_fir (40, [0 0.4 0.5 1], 2^-500 * [1 1 0 0], 2^300 * [1 10]);
  if (! isequal (h2, 2^-500 * h) || err2 != 2^-200 * err)
    error ('a power-of-two scaling of a and w changed the design');
  end
  for s = [1e-160, 1e-100, 3, 1e150]
    [ha, erra] = remez_fir (40, [0 0.4 0.5 1], s * [1 1 0 0], [1 10]);
    [hw, errw] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [s 10 * s]);
    if (max (abs (ha / s - h)) > 1e-12 || abs (erra / s - err) > 1e-12 * err ...
        || max (abs (hw - h)) > 1e-12 || abs (errw / s - err) > 1e-12 * err)
      error ('scaling a or w by %g changed the design', s);
    end
  end
  % Weights too far apart for doubles to level: the heavier band met
  % exactly (one centre tap, or none), err the lighter band's weight times
  % its error, the same for the weights scaled by any power of two; with a
  % warning. Taps that round to subnormals say what that costs, or are
  % refused where it leaves nothing better than zero taps.
  limits = {[1e300 1], [zeros(1, 20), 1, zeros(1, 20)], 1;
            2^-900 * [1e300 1], [zeros(1, 20), 1, zeros(1, 20)], 2^-900;
            [5e-324 1], zeros(1, 41), 5e-324};
  for k = 1:rows (limits)
    [h, err] = expect_warning ('remez_fir:roundingLevel', @remez_fir, 40, [0 0.4 0.5 1], [1 1 0 0], limits{k, 1});
    if (! isequal (h, limits{k, 2}) || err != limits{k, 3})
      error ('weights %s: taps %s, err %g', mat2str (limits{k, 1}), mat2str (h), err);
    end
  end
  [h, err] = expect_warning ('remez_fir:roundingLevel', @remez_fir, 40, [0 0.4 0.5 1], 1e-320 * [1 1 0 0]);
  msg = lastwarn ();
  [~, err1] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0]);
  if (isempty (strfind (msg, 'subnormals')) || ! (err >= 1e-320 * err1) || ! (err < 2e-320 * err1))
    error ('amplitudes of 1e-320: err %g: %s', err, msg);
  end
  expect_error ('remez_fir:belowRounding', @remez_fir, 40, [0 0.4 0.5 1], 5e-324 * [1 1 0 0]);
  % One value on every band: the centre tap alone, with no error.
  [h, err] = remez_fir (10, [0 0.3 0.5 1], [2 2 2 2]);
  if (! isequal ([h, err], [zeros(1, 5), 2, zeros(1, 5), 0]))
    error ('constant response: %s', mat2str ([h, err]));
  end
  % Frequencies in Hz.
  if (max (abs (remez_fir (40, [0 4000 5000 10000], [1 1 0 0], 'fs', 20000) ...
                - remez_fir (40, [0 0.4 0.5 1], [1 1 0 0]))) > 1e-14)
    error ('fs = 20000 does not give the design of the normalised edges');
  end
  % MATLAB's forms: [] for the weights, the grid density as a cell, the
  % type after a or after w.
  if (! isequal (remez_fir (30, [0.1 0.9], [1 1], [], 'hilbert', {32}), ...
                 remez_fir (30, [0.1 0.9], [1 1], 'hilbert', 'density', 32)))
    error ('remez_fir (30, ..., [], ''hilbert'', {32}) differs from the same request by name');
  end

  % No convergence within maxiter is a warning with the best design.
  [h, err, info] = expect_warning ('remez_fir:noConvergence', @remez_fir, 60, [0 0.2 0.3 1], [1 1 0 0], [1 4], ...
                                   'maxiter', 2);
  if (info.converged || numel (h) != 61 || abs (measure_taps (h, [0 0.2 0.3 1], [1 1 0 0], [1 4], 'bandpass') - err) > 1e-9 * err)
    error ('maxiter 2: not the best design, with its err, unconverged');
  end

  % The smallest order: it meets every deviation, the order below does not.
  searches = {
    {'minorder', [0 0.4 0.5 1], [1 1 0 0], [0.01 0.001]}
    {'mineven', [0 0.2 0.3 0.6 0.7 1], [0 0 1 1 0 0], [0.001 0.01 0.001]}
    {'minodd', [0 0.3 0.4 1], [1 1 0 0], [0.005 0.005]}
    {{'minorder', 120}, [0 0.25 0.3 1], [1 1 0 0], [0.02 1e-4]}
  };
  for k = 1:numel (searches)
    s = searches{k};
    [h, err, info] = remez_fir (s{:});
    dev = s{4};
    if (any (ripple_of (h, s{2}, s{3}) > dev * (1 + 1e-9)))
      error ('minimum order %d: a band exceeds its deviation', info.order);
    end
    step = ifelse_value (ischar (s{1}) && ! strcmp (s{1}, 'minorder'), 2, 1);
    lower = info.order - step;
    if (lower >= 1 && (mod (lower, 2) == 0 || s{3}(end) == 0))
      hl = remez_fir (lower, s{2}, s{3}, max (dev) ./ dev);
      if (all (ripple_of (hl, s{2}, s{3}) <= dev))
        error ('minimum order %d: order %d meets the deviations too', info.order, lower);
      end
    end
  end

  % remez_fir's wrong calls are its table of cases
  % (tests/contracts/remez_fir_cases.cpp, test_contract_cases.m).
  bad = {
    'remez_lowpass:badArgument',    {}
    'remez_lowpass:badArgument',    {61}
    'remez_lowpass:badArgument',    {20, [0.1 0.2], [1 1]}
    'remez_lowpass:badArgument',    {int32(61), [0.1 0.2], [1 1]}
    'remez_lowpass:badArgument',    {21, [0.2 0.1], [1 1]}
    'remez_lowpass:badArgument',    {21, [0.1 1.2], [1 1]}
    'remez_lowpass:badArgument',    {21, [0.1 0.2], [1 -1]}
    'remez_lowpass:badArgument',    {61, [0.1 0.2], [1 1], struct('tool', 1e-6)}
    'remez_lowpass:badArgument',    {21, [0.1 0.2], [1 1], struct('exchange', 'other')}
    'remez_bandpass:badArgument',   {31, [0.1 0.15 0.3], [1 1 1]}
    'remez_bandpass:badArgument',   {31, [0.1 0.15 0.3 0.35], [1 1]}
  };
  for k = 1:rows (bad)
    % Each error belongs to the function it names.
    expect_error (bad{k, 1}, str2func (strtok (bad{k, 1}, ':')), bad{k, 2}{:});
  end
  % Ripples below what doubles resolve: the best taps double precision
  % holds, with a warning that says so, and at once, however large the
  % order; err is theirs and at rounding level.
  for request = {{300, [0 0.1 0.9 1], [1 1 0 0]}, {10000, [0 0.2 0.21 1], [1 1 0 0]}}
    [h, err] = expect_warning ('remez_fir:roundingLevel', @remez_fir, request{1}{:});
    msg = lastwarn ();
    if (numel (h) != request{1}{1} + 1 || ! all (isfinite (h)) || ! (err < 1e-9) || ...
        isempty (strfind (msg, 'double precision')))
      error ('remez_fir (%d, %s): %d taps, err %g: %s', request{1}{1}, mat2str (request{1}{2}), numel (h), err, msg);
    end
  end
  printf ('test_designs: %d designs, %d loop designs, %d searches, %d wrong calls\n', rows (cases), ...
          rows (loop), numel (searches), rows (bad) + 2);
end

function y = ifelse_value (c, a, b)
  if (c)
    y = a;
  else
    y = b;
  end
end

function y = ifelse_text (c, a, b)
  y = ifelse_value (c, a, b);
end

function r = ripple_of (h, f, a)
  % The largest |D - A| of each band of symmetric taps: their weighted
  % error with every weight 1.
  [~, r] = measure_taps (h, f, a, ones (1, numel (f) / 2), 'bandpass');
end
