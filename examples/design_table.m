function results = design_table (outdir)
  % DESIGN_TABLE  Runs the table of example designs and plots their responses.
  %   results = design_table (outdir)
  %
  %   Designs every filter of the table below with remez_lowpass (exchange
  %   step twoband_extrema or centrefill_extrema) or remez_bandpass
  %   (edgeset_extrema), prints one line per design, writes the magnitude
  %   responses to OUTDIR/designs.png and the results, at full precision, to
  %   OUTDIR/designs.tsv.  RESULTS is a struct array with one element per row.
  %
  %   Columns: the design, its length, the band edges the grid really uses,
  %   the weights, the levelled error delta and 20 log10 (delta), the number
  %   of references solved, how many of those exchanges found more extrema
  %   than the reference holds (extra ripples, the case that makes a naive
  %   loop cycle, as in the 99-tap lowpass), and the time taken.
  designs = {
    % kind                   taps  band edges (cycles/sample)   weights
    'lowpass twoband',         21, [0.15 0.25],                 [1 1]
    'lowpass twoband',         41, [0.2 0.25],                  [1 10]
    'lowpass twoband',         61, [0.1 0.15],                  [1 1]
    'lowpass twoband',         81, [0.1 0.15],                  [1 1]
    'lowpass twoband',         99, [0.1 0.15],                  [1 10]
    'lowpass twoband',        151, [0.3 0.32],                  [10 1]
    'lowpass twoband',        201, [0.2 0.21],                  [1 1]
    'lowpass centrefill',      61, [0.25 0.3],                  [1 3]
    'lowpass centrefill',      97, [0.1 0.15],                  [1 1]
    'bandpass edgeset',        25, [0.1 0.2 0.3 0.4],           [1 1 1]
    'bandpass edgeset',        51, [0.1 0.15 0.3 0.35],         [1 1 1]
    'bandpass edgeset',       121, [0.1 0.14 0.28 0.32],        [10 1 10]
    'bandpass edgeset',       201, [0.2 0.22 0.3 0.32],         [1 1 3]
  };
  fprintf ('%-19s %4s  %-36s %-8s %12s %7s %4s %5s %6s\n', 'design', 'taps', ...
           'effective band edges (cycles/sample)', 'weights', 'delta', 'dB', ...
           'iter', 'extra', 'time/s');
  results = struct ('kind', {}, 'numtaps', {}, 'edges', {}, 'weights', {}, ...
                    'h', {}, 'delta', {}, 'iter', {}, 'seconds', {});
  for r = 1:size (designs, 1)
    [kind, numtaps, edges, weights] = designs{r, :};
    tic;
    switch (kind)
      case 'lowpass twoband'
        [h, delta, ~, iter, info] = remez_lowpass (numtaps, edges, weights);
      case 'lowpass centrefill'
        [h, delta, ~, iter, info] = remez_lowpass (numtaps, edges, weights, ...
                                                   struct ('exchange', 'centrefill'));
      case 'bandpass edgeset'
        [h, delta, ~, iter, info] = remez_bandpass (numtaps, edges, weights);
    end
    seconds = toc;
    results(r) = struct ('kind', kind, 'numtaps', numtaps, 'edges', info.edges, ...
                         'weights', weights, 'h', h, 'delta', delta, ...
                         'iter', iter, 'seconds', seconds);
    fprintf ('%-19s %4d  %-36s %-8s %12.6e %7.2f %4d %5d %6.2f\n', kind, numtaps, ...
             sprintf ('%.6f ', info.edges), sprintf ('%g ', weights), ...
             delta, 20 * log10 (delta), iter, info.surplus, seconds);
  end
  write_results (fullfile (outdir, 'designs.tsv'), results);
  plot_responses (fullfile (outdir, 'designs.png'), results);
end

function write_results (file, results)
  % One line per design: kind, taps, delta, iterations, edges, weights, taps.
  fid = fopen (file, 'w');
  if (fid < 0)
    error ('design_table:cannotWrite', 'design_table: cannot write %s', file);
  end
  for r = results
    fprintf (fid, '%s\t%d\t%.17g\t%d\t%s\t%s\t%s\n', strrep (r.kind, ' ', '_'), r.numtaps, ...
             r.delta, r.iter, list (r.edges), list (r.weights), list (r.h));
  end
  fclose (fid);
end

function s = list (x)
  s = sprintf ('%.17g,', x);
  s = s(1:end-1);
end

function plot_responses (file, results)
  % One panel per design: the magnitude response in dB, band edges dotted.
  octave = exist ('OCTAVE_VERSION', 'builtin') ~= 0;
  if (octave)
    % Octave's gnuplot toolkit draws without a display; its notice about
    % being unmaintained does not concern printing.
    warning ('off', 'Octave:gnuplot-graphics');
    graphics_toolkit ('gnuplot');
  end
  fig = figure ('visible', 'off');
  f = (0:4095) / 8190;
  cols = 2;
  rows_ = ceil (numel (results) / cols);
  for k = 1:numel (results)
    r = results(k);
    m = (r.numtaps - 1) / 2;
    amp = cos (2 * pi * f' * (0:m)) * [r.h(m + 1), 2 * r.h(m + 2:end)]';
    subplot (rows_, cols, k);
    plot (f, 20 * log10 (max (abs (amp), 1e-12)), 'b');
    hold on;
    for e = r.edges
      plot ([e e], [-140 10], 'k:');
    end
    hold off;
    axis ([0 0.5 -140 10]);
    set (gca, 'ytick', -120:40:0);
    grid on;
    title (sprintf ('%s, %d taps, W %s', r.kind, r.numtaps, mat2str (r.weights)));
    if (k > numel (results) - cols)
      xlabel ('cycles/sample');
    end
    if (mod (k, cols) == 1)
      ylabel ('dB');
    end
  end
  if (octave)
    print (fig, file, '-dpng', sprintf ('-S%d,%d', 700 * cols, 330 * rows_));
  else
    set (fig, 'PaperUnits', 'inches', 'PaperPosition', [0, 0, 7 * cols, 3.3 * rows_]);
    print (fig, file, '-dpng', '-r100');
  end
  close (fig);
end
