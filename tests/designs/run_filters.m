function run_filters (listfile, outfile)
  % Designs every filter of LISTFILE with remez_fir and writes one line
  % per design to OUTFILE: kind, taps, band edges, desired values, weights,
  % err, delta, seconds, converged, taps (full precision, commas between).
  % LISTFILE holds a line per filter, tab-separated: kind, taps, band
  % edges (1 = Nyquist), desired value per band, weights; # starts a
  % comment.
  text = fileread (listfile);
  lines = strsplit (text, "\n");
  fid = fopen (outfile, 'w');
  if (fid < 0)
    error ('run_filters: cannot write %s', outfile);
  end
  count = 0;
  for k = 1:numel (lines)
    line = strtrim (lines{k});
    if (isempty (line) || line(1) == '#')
      continue;
    end
    col = strsplit (line, "\t");
    numtaps = str2double (col{2});
    f = str2double (strsplit (col{3}, ','));
    d = str2double (strsplit (col{4}, ','));
    w = str2double (strsplit (col{5}, ','));
    lastwarn ('');
    tic;
    [h, err, info] = remez_fir (numtaps - 1, f, kron (d, [1 1]), w);
    seconds = toc;
    [~, warned] = lastwarn ();
    if (! isempty (warned))
      error ('run_filters: %s %d taps warned %s', col{1}, numtaps, warned);
    end
    fprintf (fid, "%s\t%d\t%s\t%s\t%s\t%.17g\t%.17g\t%.6f\t%d\t%s\n", col{1}, numtaps, ...
             col{3}, col{4}, col{5}, err, info.delta, seconds, info.converged, ...
             strjoin (arrayfun (@(x) sprintf ('%.17g', x), h, 'UniformOutput', false), ','));
    count += 1;
  end
  fclose (fid);
  printf ('run_filters: %d designs written to %s\n', count, outfile);
end
