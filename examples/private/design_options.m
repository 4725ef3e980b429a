function opts = design_options (design, numtaps, opts)
  % Checks the filter length and fills in the loop's defaults.
  if (~(isscalar (numtaps) && isreal (numtaps) && numtaps >= 3 && mod (numtaps, 2) == 1))
    error ([design ':badArgument'], '%s: numtaps must be an odd integer of at least 3', design);
  end
  defaults = struct ('density', 48, 'maxiter', 60, 'tol', 1e-6);
  for f = fieldnames (defaults)'
    if (~isfield (opts, f{1}))
      opts.(f{1}) = defaults.(f{1});
    end
  end
end
