function ref = pick_reference (cand, E, nref)
  % The next reference set: NREF alternating extrema out of the candidates.
  %   CAND are grid indices of candidate extrema (any order, repeats allowed)
  %   and E the error on the grid.  In each run of candidates whose errors
  %   have the same sign only the largest |E| is kept; while more than NREF
  %   remain, the smallest |E| goes together with its smaller neighbour, or,
  %   when it is an end point or only one point is too many, the smaller of
  %   the two end points goes.  Both keep the signs alternating.  Fewer than
  %   NREF points come back as they are; the caller treats that as a failure.
  cand = unique (cand(:)');
  cand = cand(E(cand) ~= 0);
  ref = [];
  for i = cand
    if (isempty (ref) || sign (E(i)) ~= sign (E(ref(end))))
      ref(end + 1) = i;
    elseif (abs (E(i)) > abs (E(ref(end))))
      ref(end) = i;
    end
  end
  while (numel (ref) > nref)
    mag = abs (E(ref));
    [~, j] = min (mag);
    last = numel (ref);
    if (j == 1 || j == last)
      ref(j) = [];
    elseif (last - nref == 1)
      if (mag(1) < mag(last))
        ref(1) = [];
      else
        ref(last) = [];
      end
    elseif (mag(j - 1) < mag(j + 1))
      ref([j - 1, j]) = [];
    else
      ref([j, j + 1]) = [];
    end
  end
end
