function results = design_table (outdir)
  % DESIGN_TABLE  Designs a table of filters four ways and plots them side by side.
  %   results = design_table (outdir)
  %
  %   Designs every request of the table below with remez_fir, with the
  %   Remez loop over the plug-ins (remez_lowpass, remez_bandpass) where the
  %   request has its structure (odd length, bands from 0 to Nyquist, flat
  %   amplitude 1 in the passband and 0 elsewhere), with scipy.signal.remez
  %   at its defaults where scipy takes the request (one desired value per
  %   band; a differentiator's amplitude through the origin), and with the
  %   remez of Octave's signal package.  Every design is measured from its
  %   taps by measure_taps, which shares nothing with the designers.  The
  %   last rows are forms beyond bands that only remez_fir takes: a
  %   constrained band (its ripple held at most at its bound; err is then
  %   the other bands' error), forced points (the amplitude exactly the
  %   desired value there) and a minimum-phase filter (measured by its
  %   magnitude |H| against |D|); under the table, what each of them holds
  %   to, measured from its taps.
  %
  %   Prints one line per request: the request, then for each designer the
  %   measured error err (the largest weighted error over the bands) and the
  %   time of one design (the median of three timings after a warm-up, each
  %   of as many calls in a row as take about 10 ms); n/a where the
  %   designer does not take the request, "failed" where it stops with an
  %   error, "!" after err where it warns.  Then the ratios of the times to
  %   remez_fir's, measured in this run and asserted nowhere.  Writes the
  %   responses to OUTDIR/designs.png and every design, at full precision,
  %   to OUTDIR/designs.tsv.  RESULTS is a struct array, one element per
  %   request.  With CI=true in the environment, a missing peer (scipy, the
  %   signal package) is an error.
  requests = {
    % kind             order  band edges (1 = Nyquist)                     amplitude at each edge               weights         ftype  form
    'lowpass',            20, [0 .3 .5 1],                                  [1 1 0 0],                           [1 1],          'bandpass',  {}
    'lowpass',            40, [0 .4 .5 1],                                  [1 1 0 0],                           [1 10],         'bandpass',  {}
    'lowpass',            59, [0 .2 .3 1],                                  [1 1 0 0],                           [1 1],          'bandpass',  {}
    'lowpass',           200, [0 .4 .42 1],                                 [1 1 0 0],                           [1 1],          'bandpass',  {}
    'lowpass',          2000, [0 .2 .2032 1],                               [1 1 0 0],                           [1 100],        'bandpass',  {}
    'highpass',           60, [0 .3 .4 1],                                  [0 0 1 1],                           [10 1],         'bandpass',  {}
    'highpass',           30, [.05 .3 .4 .95],                              [0 0 1 1],                           [1 1],          'bandpass',  {}
    'bandpass',           24, [0 .2 .4 .6 .8 1],                            [0 0 1 1 0 0],                       [1 1 1],        'bandpass',  {}
    'bandpass',          120, [0 .2 .28 .56 .64 1],                         [0 0 1 1 0 0],                       [10 1 10],      'bandpass',  {}
    'bandpass',          299, [0 .2 .24 .5 .54 1],                          [0 0 1 1 0 0],                       [1 1 1],        'bandpass',  {}
    'bandstop',           80, [0 .3 .4 .6 .7 1],                            [1 1 0 0 1 1],                       [1 10 1],       'bandpass',  {}
    'multiband',         100, [0 .1 .15 .3 .35 .5 .55 .7 .75 .9 .95 1],    [1 1 0 0 .5 .5 0 0 1 1 0 0],         [1 4 2 4 1 4],  'bandpass',  {}
    'sloped',             40, [0 .3 .4 1],                                  [1 .5 0 0],                          [1 1],          'bandpass',  {}
    'sloped',             60, [0 .1 .2 .6 .7 1],                            [0 0 .5 1 0 0],                      [4 1 4],        'bandpass',  {}
    'hilbert',            30, [.1 .9],                                      [1 1],                               1,              'hilbert',  {}
    'hilbert',            29, [.1 1],                                       [1 1],                               1,              'hilbert',  {}
    'differentiator',     31, [0 1],                                        [0 pi],                              1,              'differentiator',  {}
    'differentiator',     40, [.02 .4 .5 1],                                [.02*pi .4*pi 0 0],                  [1 10],         'differentiator',  {}
    'constrained',        40, [0 .4 .5 1],                                  [1 1 0 0],                           [1 .001],       'bandpass',  {'bands', {'w', 'c'}}
    'forced',             40, [0 .3 .4 1],                                  [1 1 0 0],                           [1 10],         'bandpass',  {'edges', {'f', 'n', 'n', 'f'}}
    'minimum phase',      40, [0 .3 .4 1],                                  [1 1 0 0],                           [1 10],         'bandpass',  {'phase', 'minphase'}
  };
  names = {'remez_fir', 'plug-in loop', 'scipy', 'signal'};
  signal = exist ('OCTAVE_VERSION', 'builtin') ~= 0 && signal_loaded ();
  ci = strcmp (getenv ('CI'), 'true');
  if (~signal)
    if (ci)
      error ('design_table:missingPeer', 'design_table: Octave''s signal package (Debian octave-signal) is missing');
    end
    fprintf ('design_table: no Octave signal package (Debian octave-signal): its column stays empty\n');
  end
  results = struct ('kind', requests(:, 1), 'order', requests(:, 2), 'f', requests(:, 3), ...
                    'a', requests(:, 4), 'w', requests(:, 5), 'ftype', requests(:, 6), 'form', requests(:, 7), ...
                    'delta', NaN);
  for r = 1:numel (results)
    q = results(r);
    args = fir_args (q);
    [d, info] = timed (@() remez_fir (args{:}), 3);
    if (isstruct (info))
      results(r).delta = info.delta;
    end
    designs = {d, not_taken(), not_taken(), not_taken()};
    [loop, args] = loop_call (q);
    if (~isempty (loop))
      designs{2} = timed (@() loop (args{:}), 2);
    end
    if (~isempty (q.form))
      % Only remez_fir takes the forms beyond bands.
    elseif (signal)
      designs{4} = timed (@() remez (q.order, q.f, q.a, q.w, q.ftype), 1);
      if (~strcmp (q.ftype, 'bandpass'))
        % signal's antisymmetric taps are those of the amplitude
        % sum h(k) sin((k - n/2) w): the negative of the convention here.
        designs{4}.h = -designs{4}.h;
      end
    else
      designs{4}.note = 'no signal package';
    end
    results(r).designs = designs;
  end
  results = scipy_designs (results, outdir);
  if (ci && strncmp (results(1).designs{3}.note, 'no scipy', 8))
    error ('design_table:missingPeer', 'design_table: %s', results(1).designs{3}.note);
  end
  for r = 1:numel (results)
    q = results(r);
    for k = 1:numel (names)
      if (~isempty (q.designs{k}.h))
        [q.designs{k}.err, q.designs{k}.holds] = measure_design (q, q.designs{k}.h);
      end
    end
    results(r) = q;
  end
  print_table (results, names);
  write_results (fullfile (outdir, 'designs.tsv'), results, names);
  plot_designs (fullfile (outdir, 'designs.png'), results, names);
end

function args = fir_args (q)
  % remez_fir's arguments for the request: the per-edge cell comes before
  % the weights, the per-band cell and the phase after the type.
  args = {q.order, q.f, q.a};
  if (isempty (q.form))
    args = [args, {q.w, q.ftype}];
  elseif (strcmp (q.form{1}, 'edges'))
    args = [args, {q.form{2}, q.w, q.ftype}];
  else
    args = [args, {q.w, q.ftype, q.form{2}}];
  end
end

function [err, holds] = measure_design (q, h)
  % The measured err of a design, and for a form beyond bands a line on
  % what it holds to, both from its taps alone.
  holds = '';
  if (isempty (q.form))
    err = measure_taps (h, q.f, q.a, q.w, q.ftype);
    return;
  end
  switch (q.form{1})
    case 'bands'
      % err is the unconstrained bands' error; a constrained band's ripple
      % against its bound w(k).
      c = strcmp (q.form{2}, 'c');
      [~, band_err] = measure_taps (h, q.f, q.a, ones (size (q.w)), q.ftype);
      err = max (q.w(~c) .* band_err(~c));
      holds = sprintf ('band %d ripple %.4g <= bound %.4g', find (c, 1), band_err(find (c, 1)), q.w(find (c, 1)));
    case 'edges'
      err = measure_taps (h, q.f, q.a, q.w, q.ftype);
      forced = find (strcmp (q.form{2}, 'f'));
      n = numel (h) - 1;
      amp = @(f) sum (h(:)' .* cos (pi * f * (n / 2 - (0:n))));
      miss = arrayfun (@(k) abs (amp (q.f(k)) - q.a(k)), forced);
      holds = sprintf ('|A - a| at the forced edges %s: %.2g', mat2str (q.f(forced)), max (miss));
    case 'phase'
      % The magnitude against |D| on a dense grid, and the zeros' radius.
      n = numel (h) - 1;
      [~, ~, ripple] = remez_amplitude (h, q.f, q.a, 'points', 64 * (n + 1));
      err = max (q.w .* ripple);
      holds = sprintf ('largest |zero| %.6f', max (abs (roots (h))));
  end
end

function ok = signal_loaded ()
  % Loads Octave's signal package for its remez, if it is installed.
  ok = false;
  try
    pkg ('load', 'signal');
    ok = exist ('remez') ~= 0;
  catch
  end
end

function d = not_taken ()
  d = struct ('status', 'n/a', 'h', [], 'seconds', NaN, 'reported', NaN, 'err', NaN, 'note', '', 'holds', '');
end

function [d, third] = timed (design, nout)
  % The design's taps, its own error figure (its second output, if NOUT
  % asks for one), its third output, and its time: the median of three
  % timings after a warm-up, each of the taps alone and of as many calls
  % in a row as take about 10 ms.  An error marks the design failed and a
  % warning marks it 'warning'; so do later identical calls that fail or
  % give other taps (a designer whose result depends on more than its
  % arguments); a failed first call is tried up to three more times to see
  % it, unless the failures take more than half a second.
  d = not_taken ();
  third = [];
  out = cell (1, nout);
  failures = {};
  message = '';
  spent = tic;
  for attempt = 1:4
    lastwarn ('');
    try
      evalc ('t0 = tic; [out{:}] = design (); t = toc (t0);');
    catch e
      failures{end + 1} = e.message;
      if (toc (spent) > 0.5)
        break;                       % a slow refusal is not tried again
      end
      continue;
    end
    d.h = reshape (out{1}, 1, []);
    message = lastwarn ();
    break;
  end
  if (isempty (d.h))
    d.status = 'failed';
    d.note = failures{1};
    return;
  end
  if (nout >= 2)
    d.reported = out{2};
  end
  if (nout >= 3)
    third = out{3};
  end
  calls = attempt;
  batch = max (1, min (1000, round (0.01 / t)));
  times = zeros (1, 3);
  for k = 1:3
    bad = 0;
    evalc (['t0 = tic; for i = 1:batch, try, h1 = design (); catch e, bad = bad + 1; ' ...
            'failures{end + 1} = e.message; end, end; t = toc (t0);']);
    times(k) = t / batch;
    calls = calls + batch;
    if (bad == 0 && ~isequal (reshape (h1, 1, []), d.h))
      message = 'a later identical call gave other taps';
    end
  end
  d.status = 'ok';
  if (~isempty (failures))
    message = sprintf ('failed in %d of %d identical calls (%s)', numel (failures), calls, failures{1});
  end
  if (~isempty (message))
    d.status = 'warning';
    d.note = message;
  end
  d.seconds = median (times);
end

function [loop, args] = loop_call (q)
  % The plug-in loop's function and arguments for the request, where it
  % has the loop's structure; the inner edges, 1 = Nyquist as for remez_fir.
  loop = [];
  args = {};
  if (~isempty (q.form))
    return;
  end
  odd_fixed = strcmp (q.ftype, 'bandpass') && mod (q.order, 2) == 0 && q.f(1) == 0 && q.f(end) == 1;
  if (odd_fixed && isequal (q.a, [1 1 0 0]))
    loop = @remez_lowpass;
  elseif (odd_fixed && isequal (q.a, [0 0 1 1 0 0]))
    loop = @remez_bandpass;
  else
    return;
  end
  args = {q.order + 1, q.f(2:end-1), q.w};
end

function results = scipy_designs (results, outdir)
  % scipy.signal.remez at its defaults on every request it takes, in one
  % /usr/bin/python3 process (examples/scipy_remez.py): one desired value
  % per band, and for a differentiator an amplitude through the origin.
  % scipy reads a differentiator's desired value as the slope of its
  % amplitude per cycle per sample, and (as its designs show) weights the
  % band by w/f with f in cycles per sample, twice w/f with 1 = Nyquist:
  % it gets twice the slope here and half the weight, which asks it for
  % the same optimum.
  file = fullfile (outdir, 'scipy-requests.tsv');
  fid = fopen (file, 'w');
  if (fid < 0)
    error ('design_table:cannotWrite', 'design_table: cannot write %s', file);
  end
  for r = 1:numel (results)
    q = results(r);
    lo = q.a(1:2:end);
    hi = q.a(2:2:end);
    if (strcmp (q.ftype, 'differentiator'))
      slope = hi ./ q.f(2:2:end);
      through_origin = abs (lo - slope .* q.f(1:2:end)) <= 1e-12 * abs (hi);
      takes = all ((lo == 0 & hi == 0) | through_origin);
      desired = 2 * slope .* (hi ~= 0);
      weights = q.w ./ (1 + (hi ~= 0));
    else
      takes = isequal (lo, hi);
      desired = lo;
      weights = q.w;
    end
    if (takes && isempty (q.form))
      fprintf (fid, '%d\t%d\t%s\t%s\t%s\t%s\n', r, q.order + 1, list (q.f), list (desired), ...
               list (weights), q.ftype);
    end
  end
  fclose (fid);
  here = fileparts (mfilename ('fullpath'));
  out = fullfile (outdir, 'scipy-designs.tsv');
  [status, text] = system (sprintf ('/usr/bin/python3 "%s" "%s" "%s" 2>&1', ...
                                    fullfile (here, 'scipy_remez.py'), file, out));
  for r = 1:numel (results)
    results(r).designs{3} = not_taken ();
    if (status ~= 0)
      results(r).designs{3}.note = ['no scipy: ' strtrim(text)];
    end
  end
  if (status ~= 0)
    fprintf ('design_table: no scipy.signal.remez (/usr/bin/python3 with scipy): %s\n', strtrim (text));
    return;
  end
  lines = strsplit (fileread (out), char (10));
  for line = lines(~cellfun (@isempty, lines))
    field = strsplit (line{1}, char (9), 'collapsedelimiters', false);
    r = str2double (field{1});
    d = not_taken ();
    d.status = field{2};
    d.seconds = str2double (field{3});
    d.note = field{4};
    if (~strcmp (d.status, 'failed'))
      d.h = str2double (strsplit (field{5}, ','));
    end
    results(r).designs{3} = d;
  end
end

function s = list (x)
  s = sprintf ('%.17g,', x);
  s = s(1:end-1);
end

function s = short (x)
  % Numbers as a reader writes them: .3 for 0.3, .4pi for 0.4*pi.
  parts = cell (1, numel (x));
  for k = 1:numel (x)
    p = x(k) / pi;
    if (x(k) ~= 0 && abs (p * 1000 - round (p * 1000)) < 1e-9)
      parts{k} = [regexprep(sprintf('%g', p), '^(-?)0\.', '$1.'), 'pi'];
      parts{k} = regexprep (parts{k}, '^1pi$', 'pi');
    else
      parts{k} = regexprep (sprintf ('%.4g', x(k)), '^(-?)0\.', '$1.');
    end
  end
  s = strjoin (parts, ' ');
end

function s = request_text (q)
  s = sprintf ('%-14s %4d  f %s  a %s  w %s', q.kind, q.order + 1, short (q.f), ...
               short (q.a), short (q.w));
  if (~isempty (q.form))
    if (iscell (q.form{2}))
      s = sprintf ('%s  {%s}', s, strjoin (q.form{2}, ','));
    else
      s = sprintf ('%s  %s', s, q.form{2});
    end
  end
end

function print_table (results, names)
  width = max (cellfun (@(c) numel (c), arrayfun (@request_text, results, 'uniformoutput', false)));
  fprintf (' # %-*s', width, 'request: kind, taps, f band edges (1 = Nyquist), a amplitude at each edge, w weights');
  fprintf ('  %-17s', names{:});
  fprintf ('\n   %-*s', width, '');
  heads = repmat ({'err', 'ms'}, 1, numel (names));
  fprintf ('  %-9s%8s', heads{:});
  fprintf ('\n');
  notes = {};
  for r = 1:numel (results)
    q = results(r);
    fprintf ('%2d %-*s', r, width, request_text (q));
    for k = 1:numel (names)
      d = q.designs{k};
      switch (d.status)
        case 'n/a'
          fprintf ('  %-9s%8s', 'n/a', '');
        case 'failed'
          fprintf ('  %-9s%8s', 'failed', '');
        otherwise
          marks = ' !';
          mark = marks(1 + strcmp (d.status, 'warning'));
          fprintf ('  %.3e%c%7.3g', d.err, mark, 1e3 * d.seconds);
      end
      % (A missing peer was said once, before the table.)
      if (~isempty (d.note) && ~strcmp (d.note, 'no signal package') && ~strncmp (d.note, 'no scipy', 8))
        notes{end + 1} = sprintf ('%2d %s: %s', r, names{k}, first_line (d.note));
      end
    end
    fprintf ('\n');
  end
  fprintf (['scipy: scipy.signal.remez; signal: the remez of Octave''s signal package, whose antisymmetric\n' ...
            'taps are measured negated (its amplitude is sum h(k) sin((k - n/2) w), the others'' opposite sign).\n' ...
            'n/a: the designer does not take the request; !: it warned.\n']);
  if (~isempty (notes))
    fprintf ('  %s\n', notes{:});
  end
  for r = 1:numel (results)
    if (~isempty (results(r).form) && ~isempty (results(r).designs{1}.h))
      fprintf ('%2d %s, measured from the taps: %s\n', r, results(r).kind, results(r).designs{1}.holds);
    end
  end
  % remez_fir's own err against the measurement here.
  gap = 0;
  for r = 1:numel (results)
    d = results(r).designs{1};
    if (~isempty (d.h))
      gap = max (gap, abs (d.reported / d.err - 1));
    end
  end
  fprintf ('remez_fir''s own err against the table''s measurement of its taps: at most %.2g apart (relative)\n', gap);
  for k = 2:numel (names)
    ratio = [];
    worse = [];
    for r = 1:numel (results)
      d = results(r).designs{k};
      e = results(r).designs{1};
      if (~isempty (d.h) && ~isempty (e.h))
        ratio(end + 1) = d.seconds / e.seconds;
        worse(end + 1) = d.err / e.err - 1;
      end
    end
    if (~isempty (ratio))
      fprintf (['%s, on the %d requests both designed: time %.3g to %.3g times remez_fir''s (median %.3g); ' ...
                'err %.3g%% to %.3g%% above remez_fir''s (median %.3g%%)\n'], names{k}, numel (ratio), ...
               min (ratio), max (ratio), median (ratio), 100 * min (worse), 100 * max (worse), 100 * median (worse));
    end
  end
end

function s = first_line (text)
  s = strtrim (strtok (text, char (10)));
end

function write_results (file, results, names)
  % One line per design: the request, the designer, its status, the
  % measured err, the designer's own error figure (remez_fir's err, the
  % loop's delta; NaN for the others), remez_fir's levelled bound, the
  % seconds, the note and the taps.
  fid = fopen (file, 'w');
  if (fid < 0)
    error ('design_table:cannotWrite', 'design_table: cannot write %s', file);
  end
  fprintf (fid, 'request\tkind\tnumtaps\tftype\tf\ta\tw\tdesigner\tstatus\terr\treported\tdelta\tseconds\tnote\th\n');
  for r = 1:numel (results)
    q = results(r);
    for k = 1:numel (names)
      d = q.designs{k};
      fprintf (fid, '%d\t%s\t%d\t%s\t%s\t%s\t%s\t%s\t%s\t%.17g\t%.17g\t%.17g\t%.9g\t%s\t%s\n', r, q.kind, ...
               q.order + 1, q.ftype, list (q.f), list (q.a), list (q.w), names{k}, d.status, d.err, ...
               d.reported, q.delta, d.seconds, first_line (d.note), list (d.h));
    end
  end
  fclose (fid);
end

function plot_designs (file, results, names)
  % A panel per request: the response of every design (magnitude in dB, or
  % the amplitude of a Hilbert transformer or differentiator), the band
  % edges dotted, and an inset with the deviation from the desired
  % amplitude on the bands where it is not zero, placed where it covers no
  % curve and no band edge.  Under each panel, the measured errors.
  octave = exist ('OCTAVE_VERSION', 'builtin') ~= 0;
  if (octave)
    % Octave's gnuplot toolkit draws without a display; its notice about
    % being unmaintained does not concern printing.
    warning ('off', 'Octave:gnuplot-graphics');
    graphics_toolkit ('gnuplot');
  end
  style = struct ('color', {[0 0.25 0.85], [0.95 0.5 0], [0 0.6 0.2], [0.85 0 0]}, ...
                  'line', {'-', '-', '--', '-.'}, 'width', {3, 1, 1, 1});
  cols = 3;
  rows = ceil (numel (results) / cols);
  panel_w = 800;
  panel_h = 560;
  head = 70;                         % pixels above the panels, for the key
  wide = cols * panel_w;
  high = rows * panel_h + head;
  font = 3.5;
  fig = figure ('visible', 'off', 'position', [0, 0, wide, high]);
  key (fig, names, style, head / high, font + 1);
  for r = 1:numel (results)
    q = results(r);
    col = mod (r - 1, cols);
    row = floor ((r - 1) / cols);
    % The panel's box in figure units, with room for its title above and
    % its axis label and errors below.
    box = [(col * panel_w + 90) / wide, 1 - (head + (row + 1) * panel_h - 105) / high, ...
           (panel_w - 120) / wide, (panel_h - 170) / high];
    plot_one (q, names, style, box, font);
  end
  if (octave)
    print (fig, file, '-dpng', sprintf ('-S%d,%d', wide, high));
  else
    set (fig, 'PaperUnits', 'inches', 'PaperPosition', [0, 0, wide, high] / 100);
    print (fig, file, '-dpng', '-r100');
  end
  close (fig);
end

function key (fig, names, style, height, font)
  % The line of each designer, once for the whole figure, across its top.
  ax = axes ('parent', fig, 'position', [0, 1 - 0.8 * height, 1, 0.5 * height], 'visible', 'off');
  hold (ax, 'on');
  labels = {'remez_fir (the engine)', 'plug-in loop (remez_lowpass, remez_bandpass)', ...
            'scipy.signal.remez', 'Octave signal remez'};
  % Each entry as wide as its line and label (about 0.0045 of the figure's
  % width a character at this size), 0.03 between entries.
  widths = 0.05 + 0.0045 * cellfun (@numel, labels);
  x = (1 - sum (widths) - 0.03 * (numel (labels) - 1)) / 2;
  for k = 1:numel (names)
    plot (ax, x + [0 0.035], [0.5 0.5], style(k).line, 'color', style(k).color, ...
          'linewidth', style(k).width);
    text (x + 0.045, 0.5, labels{k}, 'parent', ax, 'fontsize', font, 'verticalalignment', 'middle', ...
          'interpreter', 'none');
    x = x + widths(k) + 0.03;
  end
  plot (ax, [0.01 0.01], [0.5 0.5], 'w');
  axis (ax, [0 1 0 1]);
  hold (ax, 'off');
end

function a = response_of (q, h, anti, f)
  % The amplitude of linear-phase taps, or a minimum-phase filter's
  % magnitude.
  if (~isempty (q.form) && strcmp (q.form{1}, 'phase'))
    a = abs (exp (-1i * pi * f(:) * (0:numel (h) - 1)) * h(:)).';
  else
    a = taps_amplitude (h, anti, f);
  end
end

function plot_one (q, names, style, box, font)
  anti = ~strcmp (q.ftype, 'bandpass');
  n = q.order;
  f = linspace (0, 1, min (16001, max (4001, 8 * (n + 1))));
  shown = {};
  for k = 1:numel (names)
    if (~isempty (q.designs{k}.h))
      shown{end + 1} = k;
    end
  end
  shown = [shown{:}];
  amp = zeros (numel (shown), numel (f));
  for j = 1:numel (shown)
    amp(j, :) = response_of (q, q.designs{shown(j)}.h, anti, f);
  end
  if (anti)
    y = amp;
    top = 1.3 * max (abs (q.a));
    ylim = [0, top];
    ticks = tick_steps (top);
    ylab = 'amplitude';
  else
    y = 20 * log10 (max (abs (amp), 1e-15));
    engine = y(shown == 1, :);
    stop = worst_stopband (q, f, engine);
    floor_db = -20 * ceil ((stop + 30) / 20);
    ylim = [floor_db, 10];
    ticks = ylim(1):20:0;
    ylab = 'magnitude / dB';
  end
  % The inset goes where no curve is; where there is no such place, the
  % axes grow above the curves (the ticks stay within them) until there
  % is.  A design far off the request (err 10 times the best) does
  % not keep the inset out.
  edges = q.f(q.f > 0 & q.f < 1);
  errs = cellfun (@(d) d.err, q.designs(shown));
  near = errs <= 10 * min (errs);
  place = [];
  edge_top = ylim(2);
  headroom = 0.2 * diff (ylim);
  if (any (any (reshape (q.a, 2, []) ~= 0)))
    for grow = 0:4
      place = free_place (f, y(near, :), ylim + [0, grow * headroom], edges, ylim(2));
      if (~isempty (place))
        ylim(2) = ylim(2) + grow * headroom;
        break;
      end
    end
  end
  ax = axes ('position', box);
  hold (ax, 'on');
  for e = edges
    plot (ax, [e e], [ylim(1), edge_top], ':', 'color', [0.45 0.45 0.45]);
  end
  for j = 1:numel (shown)
    s = style(shown(j));
    plot (ax, f, min (max (y(j, :), ylim(1)), ylim(2)), s.line, 'color', s.color, 'linewidth', s.width);
  end
  if (~isempty (place))
    % Under the inset and its labels, white over whatever a design far off
    % the request drew there.
    x = [place(5), place(1) + place(3)];
    z = ylim(1) + diff (ylim) * [place(2), place(6)];
    fill (ax, x([1 2 2 1]), z([1 1 2 2]), [1 1 1], 'edgecolor', 'none');
  end
  hold (ax, 'off');
  set (ax, 'fontsize', font, 'xtick', 0:0.1:1, 'ytick', ticks, 'box', 'on');
  xlabel (ax, 'frequency (1 = Nyquist)', 'fontsize', font);
  ylabel (ax, ylab, 'fontsize', font);
  % The request over the axes, in two lines (a title of two lines would
  % not reach gnuplot whole).
  text (0.5, 1.11, sprintf ('%s, %d taps', q.kind, n + 1), 'parent', ax, 'units', 'normalized', ...
        'horizontalalignment', 'center', 'fontsize', font + 1, 'fontweight', 'bold', 'interpreter', 'none');
  form = '';
  if (~isempty (q.form))
    form = ['   ' strtrim(regexprep (request_text (q), '.*  w [^{a-z]*', ''))];
  end
  text (0.5, 1.04, sprintf ('f [%s]   a [%s]   w [%s]%s', short (q.f), short (q.a), short (q.w), form), ...
        'parent', ax, 'units', 'normalized', 'horizontalalignment', 'center', 'fontsize', font, ...
        'interpreter', 'none');
  % The measured errors under the axis label.
  parts = cell (1, numel (names));
  short_names = strrep (names, 'plug-in loop', 'loop');
  for k = 1:numel (names)
    d = q.designs{k};
    if (isempty (d.h))
      parts{k} = sprintf ('%s %s', short_names{k}, d.status);
    else
      parts{k} = regexprep (sprintf ('%s %.4g', short_names{k}, d.err), 'e-0', 'e-');
      if (strcmp (d.status, 'warning'))
        parts{k} = [parts{k} ' (warned)'];
      end
    end
  end
  text (0.5, -0.2, ['err: ' strjoin(parts, ',  ')], 'parent', ax, 'units', 'normalized', ...
        'horizontalalignment', 'center', 'fontsize', font, 'interpreter', 'none');
  if (~isempty (place))
    ripple_inset (q, place, shown(near), style, box, font);
  end
  axis (ax, [0 1 ylim]);
end

function stop = worst_stopband (q, f, db)
  % The attenuation of the engine's design in dB: the least over its bands
  % of zero desired amplitude (60 when there are none).
  stop = Inf;
  for b = 1:numel (q.f) / 2
    if (q.a(2 * b - 1) == 0 && q.a(2 * b) == 0)
      in = f >= q.f(2 * b - 1) & f <= q.f(2 * b);
      stop = min (stop, -max (db(in)));
    end
  end
  if (isinf (stop))
    stop = 60;
  end
end

function t = tick_steps (top)
  step = 0.2 * 10 ^ floor (log10 (top));
  while (top / step > 8)
    step = step * 2;
  end
  t = 0:step:top;
end

function ripple_inset (q, place, shown, style, box, font)
  % The deviation from the desired amplitude on the bands where it is not
  % zero, in dB for a magnitude plot, A - D for a Hilbert transformer,
  % (A - D)/D for a differentiator, in the part PLACE of the axes BOX.  Of a
  % long filter, whose ripples would merge, it shows the last 20 ripples
  % before the first such band's transition band.
  bands = reshape (q.f, 2, [])';
  ends = reshape (q.a, 2, [])';
  pass = find (any (ends ~= 0, 2))';
  anti = ~strcmp (q.ftype, 'bandpass');
  show = bands(pass, :);
  % The amplitude is a polynomial of degree about n/2 in cos w: a ripple
  % (two extrema) spans about 4/n.
  period = 4 / q.order;
  if (sum (diff (show, 1, 2)) > 25 * period)
    pass = pass(1);
    if (bands(pass, 2) < 1)
      show = [bands(pass, 2) - 20 * period, bands(pass, 2)];
    else
      show = [bands(pass, 1), bands(pass, 1) + 20 * period];
    end
  end
  inset = axes ('position', [box(1) + place(1) * box(3), box(2) + place(2) * box(4), ...
                             place(3) * box(3), place(4) * box(4)], 'color', [1 1 1]);
  hold (inset, 'on');
  worst = 0;
  for i = 1:numel (pass)
    b = pass(i);
    % Ten points or more a ripple, so that the curve shows every ripple.
    fb = linspace (show(i, 1), show(i, 2), max (600, ceil (10 * (q.order + 1) * (show(i, 2) - show(i, 1)))));
    d = ends(b, 1) + (ends(b, 2) - ends(b, 1)) * (fb - bands(b, 1)) / (bands(b, 2) - bands(b, 1));
    for j = numel (shown):-1:1
      a = response_of (q, q.designs{shown(j)}.h, anti, fb);
      if (~anti)
        dev = 20 * log10 (abs (a) ./ d);
      elseif (strcmp (q.ftype, 'hilbert'))
        dev = a - d;
      else
        dev = (a - d) ./ d;
      end
      if (shown(j) == 1)
        worst = max (worst, max (abs (dev)));
      end
      s = style(shown(j));
      plot (inset, fb, dev, s.line, 'color', s.color, 'linewidth', max (1, s.width - 1));
    end
  end
  hold (inset, 'off');
  lim = 1.3 * worst;
  lo = min (show(:, 1));
  hi = max (show(:, 2));
  unit = '';
  if (strcmp (q.ftype, 'hilbert'))
    what = 'A - 1';
  elseif (anti)
    what = 'relative error';
  elseif (all (ends(pass, 1) == ends(pass, 2)))
    unit = ' dB';
    what = 'passband ripple';
  else
    unit = ' dB';
    what = 'ripple about the slope';
  end
  axis (inset, [lo, hi, -lim, lim]);
  set (inset, 'fontsize', font - 1, 'box', 'on', 'xtick', unique (show), 'xticklabel', {}, ...
       'ytick', [-worst, 0, worst], ...
       'yticklabel', {sprintf('-%.2g', worst), '0', sprintf('+%.2g%s', worst, unit)});
  spans = arrayfun (@(i) sprintf ('%s-%s', short (show(i, 1)), short (show(i, 2))), 1:numel (pass), ...
                    'uniformoutput', false);
  title (inset, sprintf ('%s, f %s', what, strjoin (spans, ', ')), 'fontsize', font - 1, ...
         'interpreter', 'none');
end

function place = free_place (f, y, ylim, edges, edge_top)
  % [x y w h x0 y1]: the largest box [x y w h], in units of the axes, that
  % leaves room for
  % a title above it and tick labels left of it with no curve, no band
  % edge (a line up to EDGE_TOP) and no axes border in it or its labels;
  % [] when none fits.  The axes are cut into a grid of cells, each marked
  % where a curve's point or the segment between two of its points lies,
  % or a band edge.  X0 and Y1 are the left and the top of the box with its
  % labels.
  nx = 100;
  ny = 100;
  used = false (ny, nx);
  cx = min (nx, 1 + floor (f * nx));
  for j = 1:size (y, 1)
    % A curve is connected, so where it crosses a column it covers every
    % row between its lowest and highest point there, the segments into
    % and out of the column included.
    v = (min (max (y(j, :), ylim(1)), ylim(2)) - ylim(1)) / (ylim(2) - ylim(1));
    row = min (ny, 1 + floor (ny * v));
    c = [cx(1:end-1), cx(2:end)];
    lo = min (row(1:end-1), row(2:end));
    hi = max (row(1:end-1), row(2:end));
    first = accumarray (c(:), [lo, lo](:), [nx, 1], @min, ny + 1);
    last = accumarray (c(:), [hi, hi](:), [nx, 1], @max, 0);
    used = used | ((1:ny)' >= first' & (1:ny)' <= last');
  end
  top = min (ny, 1 + floor (ny * (edge_top - ylim(1)) / (ylim(2) - ylim(1))));
  for e = edges
    used(1:top, min (nx, 1 + floor (e * nx))) = true;
  end
  % The marked cells of every rectangle, from running sums; of the free
  % places for the largest box, the highest, then the leftmost.
  total = zeros (ny + 1, nx + 1);
  total(2:end, 2:end) = cumsum (cumsum (used, 1), 2);
  label = 11;                        % cells for the tick labels left of the box
  caption = 8;                       % cells for the title above it
  pad = 2;
  place = [];
  for w = [44 36 30 24]
    for h = [34 28 24]
      fw = w + label + 2 * pad;      % the footprint, labels and margins included
      fh = h + caption + 2 * pad;
      if (fw > nx || fh > ny)
        continue;
      end
      x0 = 0:nx - fw;                % the footprint's cells are x0 + 1 .. x0 + fw
      y0 = (0:ny - fh)';
      busy = total(y0 + fh + 1, x0 + fw + 1) - total(y0 + 1, x0 + fw + 1) ...
             - total(y0 + fh + 1, x0 + 1) + total(y0 + 1, x0 + 1);
      [r, c] = find (busy == 0);
      if (~isempty (r))
        [~, k] = max (r * (nx + 1) - c);  % highest row, then leftmost column
        bx = x0(c(k)) + pad + label;
        by = y0(r(k)) + pad;
        place = [bx / nx, by / ny, w / nx, h / ny, x0(c(k)) / nx, (by + h + caption) / ny];
        return;
      end
    end
  end
end
