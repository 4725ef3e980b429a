function a = with_spare_slots (design, call, nref, N, overflow, complete, exhausted)
  % A finder's angle row with room for every extremum it should collect.
  %   CALL(M) calls the finder with highest slot M and work arrays of NaN.
  %   The first call has 4 slots more than the NREF reference points; the
  %   spare is doubled while CALL raises the error OVERFLOW (more points
  %   than slots before its last scan) or COMPLETE(a) is false for its angle
  %   row A (some extrema may have been left out), up to N slots.
  %   A centre-out scan that runs off the grid before filling its slots
  %   (the error EXHAUSTED, when given) has met every point on that side: a
  %   short filter's error has few extrema.  The spare then shrinks one
  %   slot at a time, and the first row that comes back is used.
  spare = 4;
  while (spare <= N)
    try
      a = call (nref - 1 + spare);
      if (complete (a))
        return;
      end
    catch err
      if (nargin >= 7 && strcmp (err.identifier, exhausted))
        for fewer = spare - 1:-1:0
          try
            a = call (nref - 1 + fewer);
            return;
          catch err
            if (~strcmp (err.identifier, exhausted))
              rethrow (err);
            end
          end
        end
        error ([design ':tooFewExtrema'], '%s: the error has fewer than %d extrema on the grid', ...
               design, nref);
      elseif (~strcmp (err.identifier, overflow))
        rethrow (err);
      end
    end
    spare = 2 * spare;
  end
  error ([design ':tooManyExtrema'], '%s: the bands hold more than %d extrema', design, N);
end
