function check_bands (design, edges, nedges, weights, nbands)
  % Band edges strictly increasing inside (0, 1/2); weights positive and finite.
  if (~(isreal (edges) && numel (edges) == nedges && all (diff (edges) > 0) ...
         && edges(1) > 0 && edges(end) < 0.5))
    error ([design ':badArgument'], ...
           '%s: edges must be %d increasing frequencies inside (0, 0.5) cycles per sample', design, nedges);
  end
  if (~(isreal (weights) && numel (weights) == nbands && all (weights > 0) && all (isfinite (weights))))
    error ([design ':badArgument'], '%s: weights must be %d positive finite numbers', design, nbands);
  end
end
