function results = design_table (outdir)
  % DESIGN_TABLE  Runs the table of example designs and plots their responses.
  %   results = design_table (outdir)
  %
  %   Designs every filter of the table below with remez_fir (exchange step
  %   twoband_extrema, centrefill_extrema or edgeset_extrema), prints one
  %   line per design, writes the magnitude responses to OUTDIR/designs.png
  %   and the results, at full precision, to OUTDIR/designs.tsv.  RESULTS is
  %   a struct array with one element per row.
  %
  %   Columns: the design, its length, the band edges (1 = Nyquist), the
  %   weights; err, the largest weighted error on the bands, measured from
  %   the taps; the passband ripple (peak to peak, dB) and the stopband
  %   attenuation (dB); the number of references solved; how many of those
  %   exchanges found more extrema than the reference holds (extra ripples,
  %   the case that makes a naive loop cycle, as in the 99-tap lowpass); the
  %   time taken, and the time of scipy.signal.remez on the same filter at
  %   its default grid density (by /usr/bin/python3; n/a without scipy).
  designs = {
    % kind                  taps  band edges (1 = Nyquist)      amplitudes         weights
    'lowpass twoband',        21, [0 0.3 0.5 1],                [1 1 0 0],         [1 1]
    'lowpass twoband',        41, [0 0.4 0.5 1],                [1 1 0 0],         [1 10]
    'lowpass twoband',        60, [0 0.2 0.3 1],                [1 1 0 0],         [1 1]
    'lowpass twoband',        61, [0 0.2 0.3 1],                [1 1 0 0],         [1 1]
    'lowpass twoband',        81, [0 0.2 0.3 1],                [1 1 0 0],         [1 1]
    'lowpass twoband',        99, [0 0.2 0.3 1],                [1 1 0 0],         [1 10]
    'lowpass twoband',       151, [0 0.6 0.64 1],               [1 1 0 0],         [10 1]
    'lowpass twoband',       201, [0 0.4 0.42 1],               [1 1 0 0],         [1 1]
    'highpass twoband',       61, [0 0.3 0.4 1],                [0 0 1 1],         [10 1]
    'lowpass centrefill',     61, [0 0.5 0.6 1],                [1 1 0 0],         [1 3]
    'lowpass centrefill',     97, [0 0.2 0.3 1],                [1 1 0 0],         [1 1]
    'bandpass edgeset',       25, [0 0.2 0.4 0.6 0.8 1],        [0 0 1 1 0 0],     [1 1 1]
    'bandpass edgeset',       51, [0 0.2 0.3 0.6 0.7 1],        [0 0 1 1 0 0],     [1 1 1]
    'bandpass edgeset',      121, [0 0.2 0.28 0.56 0.64 1],     [0 0 1 1 0 0],     [10 1 10]
    'bandpass edgeset',      201, [0 0.4 0.44 0.6 0.64 1],      [0 0 1 1 0 0],     [1 1 3]
    'bandstop edgeset',       81, [0 0.3 0.4 0.6 0.7 1],        [1 1 0 0 1 1],     [1 10 1]
  };
  fprintf ('%-18s %4s  %-30s %-8s %11s %9s %9s %4s %5s %8s %8s\n', 'design', 'taps', ...
           'band edges (1 = Nyquist)', 'weights', 'err', 'ripple/dB', 'atten/dB', ...
           'iter', 'extra', 'time/ms', 'scipy/ms');
  results = struct ('kind', {}, 'numtaps', {}, 'edges', {}, 'desired', {}, 'weights', {}, ...
                    'h', {}, 'err', {}, 'delta', {}, 'ripple_db', {}, 'atten_db', {}, ...
                    'iter', {}, 'surplus', {}, 'seconds', {});
  for r = 1:size (designs, 1)
    [kind, numtaps, f, a, w] = designs{r, :};
    method = strtok (kind(find (kind == ' ', 1) + 1:end));
    tic;
    [h, err, info] = remez_fir (numtaps - 1, f, a, w, 'exchange', method);
    seconds = toc;
    d = a(2:2:end);
    results(r) = struct ('kind', kind, 'numtaps', numtaps, 'edges', f, 'desired', d, ...
                         'weights', w, 'h', h, 'err', err, 'delta', info.delta, ...
                         'ripple_db', ripple_db (max (info.ripple(d == 1))), ...
                         'atten_db', -20 * log10 (max (info.ripple(d == 0))), ...
                         'iter', info.iter, 'surplus', info.surplus, 'seconds', seconds);
  end
  write_results (fullfile (outdir, 'designs.tsv'), results);
  scipy = scipy_times (fullfile (outdir, 'designs.tsv'), numel (results));
  for r = 1:numel (results)
    x = results(r);
    fprintf ('%-18s %4d  %-30s %-8s %11.5e %9.4f %9.2f %4d %5d %8.1f %8s\n', x.kind, x.numtaps, ...
             sprintf ('%g ', x.edges), sprintf ('%g ', x.weights), x.err, x.ripple_db, ...
             x.atten_db, x.iter, x.surplus, 1e3 * x.seconds, scipy{r});
  end
  plot_responses (fullfile (outdir, 'designs.png'), results);
end

function db = ripple_db (dev)
  % Peak-to-peak passband ripple in dB of an amplitude within 1 -+ DEV.
  db = 20 * log10 ((1 + dev) / (1 - dev));
end

function write_results (file, results)
  % One line per design: kind, taps, band edges, desired value per band,
  % weights, err, delta, seconds, converged (1), taps.
  fid = fopen (file, 'w');
  if (fid < 0)
    error ('design_table:cannotWrite', 'design_table: cannot write %s', file);
  end
  for r = results
    fprintf (fid, '%s\t%d\t%s\t%s\t%s\t%.17g\t%.17g\t%.6f\t1\t%s\n', strrep (r.kind, ' ', '_'), ...
             r.numtaps, list (r.edges), list (r.desired), list (r.weights), r.err, r.delta, ...
             r.seconds, list (r.h));
  end
  fclose (fid);
end

function s = list (x)
  s = sprintf ('%.17g,', x);
  s = s(1:end-1);
end

function t = scipy_times (table, count)
  % scipy.signal.remez's time for each design of TABLE, as text.
  here = fileparts (mfilename ('fullpath'));
  [status, out] = system (sprintf ('/usr/bin/python3 "%s" "%s" 2>&1', ...
                                   fullfile (here, 'scipy_remez_times.py'), table));
  lines = regexp (strtrim (out), '\n', 'split');
  if (status ~= 0 || numel (lines) ~= count)
    fprintf ('design_table: no scipy times (/usr/bin/python3 with scipy): %s\n', strtrim (out));
    t = repmat ({'n/a'}, 1, count);
    return;
  end
  t = cell (1, count);
  for k = 1:count
    t{k} = sprintf ('%.1f', 1e3 * str2double (lines{k}));
  end
end

function plot_responses (file, results)
  % One panel per design: the magnitude response in dB with the band edges
  % dotted and the measured error written in, and an inset with the
  % passband ripple on a scale that shows it.
  octave = exist ('OCTAVE_VERSION', 'builtin') ~= 0;
  if (octave)
    % Octave's gnuplot toolkit draws without a display; its notice about
    % being unmaintained does not concern printing.
    warning ('off', 'Octave:gnuplot-graphics');
    graphics_toolkit ('gnuplot');
  end
  cols = 4;
  rows_ = ceil (numel (results) / cols);
  wide = 600 * cols;
  high = 430 * rows_;
  % gnuplot's png output scales text with the picture; this keeps it
  % small beside the 600-by-430-pixel panels.
  font = 5;
  fig = figure ('visible', 'off', 'position', [0, 0, wide, high]);
  f = (0:4000) / 4000;
  for k = 1:numel (results)
    r = results(k);
    amp = amplitude (r.h, f);
    col = mod (k - 1, cols);
    row = floor ((k - 1) / cols);
    % Panel positions in figure units, with room for each panel's title
    % above it and its annotation below it.
    left = 0.05 + col / cols;
    bottom = 1 - (row + 1) / rows_ + 0.07;
    width = 1 / cols - 0.075;
    height = 1 / rows_ - 0.12;
    ax = axes ('position', [left, bottom, width, height]);
    floor_db = -20 * ceil ((r.atten_db + 40) / 20);
    plot (ax, f, 20 * log10 (max (abs (amp), 1e-12)), 'b');
    hold (ax, 'on');
    for e = r.edges(2:end-1)
      plot (ax, [e e], [floor_db 10], 'k:');
    end
    hold (ax, 'off');
    axis (ax, [0 1 floor_db 10]);
    set (ax, 'fontsize', font, 'xtick', 0:0.2:1, 'ytick', floor_db:20:0);
    grid (ax, 'on');
    title (ax, sprintf ('%s, %d taps, W %s', strtok (r.kind), r.numtaps, mat2str (r.weights)), ...
           'fontsize', font + 1);
    % The measured error and the two dB figures under the panel; the
    % frequency axis runs from 0 to 1 = Nyquist.
    notes = {sprintf('err %.3g', r.err), ...
             sprintf('ripple %.2g dB, atten %.1f dB', r.ripple_db, r.atten_db)};
    for line = 1:2
      text (0.5, -0.12 - 0.12 * line, notes{line}, 'parent', ax, 'units', 'normalized', ...
            'horizontalalignment', 'center', 'fontsize', font);
    end
    if (col == 0)
      ylabel (ax, 'dB', 'fontsize', font);
    end
    % The inset: the passbands' amplitude in dB, over the widest stopband
    % and in the upper part of the panel, where the response stays below
    % the stopband's level.
    [pass, stop] = band_lists (r);
    [~, widest] = max (stop(:, 2) - stop(:, 1));
    centre = mean (stop(widest, :));
    in_w = 0.36 * width;
    in_l = left + width * min (max (centre - 0.18, 0.03), 0.5);
    inset = axes ('position', [in_l, bottom + 0.56 * height, in_w, 0.34 * height]);
    hold (inset, 'on');
    for b = 1:size (pass, 1)
      fb = linspace (pass(b, 1), pass(b, 2), 400);
      plot (inset, fb, 20 * log10 (abs (amplitude (r.h, fb))), 'b');
    end
    hold (inset, 'off');
    half = r.ripple_db / 2;
    axis (inset, [min(pass(:)), max(pass(:)), -1.3 * half, 1.3 * half]);
    set (inset, 'fontsize', font - 1, 'xtick', [], 'ytick', [-half, half], 'box', 'on', ...
         'yticklabel', {sprintf('%.2g', -half), sprintf('+%.2g dB', half)}, ...
         'yaxislocation', 'right');
  end
  if (octave)
    print (fig, file, '-dpng', sprintf ('-S%d,%d', wide, high));
  else
    set (fig, 'PaperUnits', 'inches', 'PaperPosition', [0, 0, wide, high] / 100);
    print (fig, file, '-dpng', '-r100');
  end
  close (fig);
end

function amp = amplitude (h, f)
  % The real amplitude of the symmetric taps H at frequencies F (1 = Nyquist).
  L = numel (h);
  amp = (cos (pi * f(:) * ((0:L - 1) - (L - 1) / 2)) * h(:))';
end

function [pass, stop] = band_lists (r)
  % The passbands (desired 1) and stopbands (desired 0) as rows [lo hi].
  bands = reshape (r.edges, 2, [])';
  pass = bands(r.desired == 1, :);
  stop = bands(r.desired == 0, :);
end
