function exchange = exchange_step (design, method, bands, N, nref)
  % The design's exchange step as a function of the error E on the grid.
  %   METHOD names the finder: 'twoband' or 'centrefill' for two bands,
  %   'edgeset' for three.  BANDS is the K-by-2 list of first and last grid
  %   index of each band, N the grid size and NREF the reference size.  The
  %   result EXCHANGE(E) gives grid indices of candidate extrema; points the
  %   finders take twice or from a transition band (where E is zero) are
  %   dropped by the caller.  The grid need not be evenly spaced: the finders
  %   work on grid indices, and their angles only name those indices.
  switch (method)
    case 'twoband'
      exchange = @(E) twoband_candidates (design, E, N, bands(1, 2), bands(2, 1), nref);
    case 'centrefill'
      exchange = @(E) centrefill_candidates (design, E, N, bands(1, 2), bands(2, 1), nref);
    case 'edgeset'
      e = [bands(1, 2), bands(2, 1), bands(2, 2), bands(3, 1)];
      exchange = @(E) edgeset_candidates (design, E, N, e, nref);
  end
end

function idx = twoband_candidates (design, E, N, p, s, nref)
  % Every passband extremum (grid index 2 up to the edge p), the stopband
  % extrema from N - 1 down to the edge s, and both grid ends.
  %
  % twoband_extrema fills the stopband from the top and stops when its slots
  % run out, dropping the extrema nearest the stopband edge.  With exactly
  % nref slots that happens whenever the error has one extremum more than the
  % reference holds (an extra ripple), and the edge, which belongs in the
  % reference, is lost: the loop then alternates between two references.  So
  % the finder gets spare slots whose work-array content is NaN: a slot still
  % NaN afterwards was never written, which proves that the stopband's
  % extrema all fitted.  pick_reference then chooses among all of them.
  call = @(M) twoband_extrema (N, E, p - 1, s, M, nan (1, M + 1), nan (1, M + 1));
  a = with_spare_slots (design, call, nref, N, ...
                        'twoband_extrema:tooManyForwardExtrema', @(a) any (isnan (a)));
  idx = angle_index (a(~isnan (a)), N);
end

function idx = centrefill_candidates (design, E, N, p, s, nref)
  % The same candidates from centrefill_extrema: its forward scan takes every
  % passband extremum (2 up to p), its backward scan every stopband extremum
  % (N - 1 down to s), and its centre-out scan fills the remaining slots.
  %
  % The closing step gives the last two slots collected to the grid ends.
  % Were those band extrema, the stopband edge would be lost as with a
  % full twoband_extrema.  So the centre-out scan starts in the middle of the
  % transition band, where E is zero and every point passes the extremum
  % test, and the finder gets spare slots: a transition point in the result
  % was collected by the centre-out scan and survived the closing, so every
  % band extremum did too.
  d0 = floor ((p + s) / 2);
  call = @(M) centrefill_extrema (N, E, p - 1, 0, 0, s + 1, M, d0, d0 + 1, ...
                                  nan (1, M + 1), nan (1, M + 1));
  in_transition = @(a) any (angle_index (a, N) > p & angle_index (a, N) < s);
  a = with_spare_slots (design, call, nref, N, 'centrefill_extrema:setOverfull', in_transition, ...
                       'centrefill_extrema:centreScanLeftGrid');
  idx = angle_index (a, N);
end

function idx = edgeset_candidates (design, E, N, e, nref)
  % The lower stopband's extrema (2 up to e1 - 1, uncapped: p1 = 1), edge
  % e1, the upper stopband's extrema from N - 1 down (uncapped: p1 + p3 - 2
  % is 0), edges e4, e2 and e3, the passband's extrema from its centre
  % outward, and both grid ends.  Points the scans take twice or from a
  % transition band (where E is zero) are dropped by the caller.
  %
  % The closing step gives the last two slots collected to the grid ends,
  % and the centre-out scan ends when the slots are full, so passband
  % extrema could be left out.  The scan therefore starts at the passband's
  % middle, where both cursors leave the passband within one cycle of each
  % other, and the finder gets spare slots.  A lower transition point in the
  % result was found by the downward cursor after every passband point was
  % tested and survived the closing, so every passband extremum did too.
  d0 = floor ((e(2) + e(3)) / 2);
  call = @(M) edgeset_extrema (N, E, e(1), e(2), e(3), e(4), M, d0, d0 + 1, 1, 0, 1, ...
                               nan (1, M + 1), nan (1, M + 1));
  below_passband = @(a) any (angle_index (a, N) > e(1) & angle_index (a, N) < e(2));
  a = with_spare_slots (design, call, nref, N, 'edgeset_extrema:setOverfull', below_passband, ...
                       'edgeset_extrema:centreScanLeftGrid');
  idx = angle_index (a, N);
end
