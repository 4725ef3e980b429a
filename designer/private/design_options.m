function opts = design_options (design, given, nbands, from_struct)
  % The loop's options from name-value pairs or a struct, checked.
  %   GIVEN is a cell of name-value pairs, or a struct when FROM_STRUCT is
  %   true.  Names are matched without regard to case.  Options:
  %     density  grid points per coefficient and per pi (default 24),
  %              an integer from 8 to 4096
  %     maxiter  the most references solved (default 100), an integer of
  %              at least 1
  %     tol      the exchange stops when max |E| <= (1 + tol) |delta| on the
  %              grid (default 1e-6), from 1e-12 to 1e-3
  %     exchange the finder: 'twoband' (default) or 'centrefill' for two
  %              bands, 'edgeset' for three
  %   NBANDS is the number of bands.  Every fault is DESIGN:badArgument.
  defaults = {'twoband', 'edgeset'};
  opts = struct ('density', 24, 'maxiter', 100, 'tol', 1e-6, 'method', defaults{nbands - 1});
  if (from_struct)
    if (~(isstruct (given) && isscalar (given)))
      error ([design ':badArgument'], '%s: opts must be a struct of options, got %s', ...
             design, describe_value (given));
    end
    names = fieldnames (given)';
    values = cellfun (@(n) given.(n), names, 'UniformOutput', false);
    label = @(n) ['opts.' n];
  else
    if (mod (numel (given), 2) ~= 0)
      error ([design ':badArgument'], '%s: options come in name-value pairs; %s has no value', ...
             design, describe_value (given{end}));
    end
    names = given(1:2:end);
    values = given(2:2:end);
    for k = 1:numel (names)
      if (~(ischar (names{k}) && size (names{k}, 1) == 1))
        error ([design ':badArgument'], '%s: option names must be text, argument %d is %s', ...
               design, 2 * k - 1, describe_value (names{k}));
      end
    end
    label = @(n) sprintf ('option ''%s''', n);
  end
  for k = 1:numel (names)
    v = values{k};
    what = label (names{k});
    switch (lower (names{k}))
      case 'density'
        if (~(is_real_scalar (v) && mod (v, 1) == 0 && v >= 8 && v <= 4096))
          error ([design ':badArgument'], '%s: %s must be an integer from 8 to 4096, got %s', ...
                 design, what, describe_value (v));
        end
        opts.density = v;
      case 'maxiter'
        if (~(is_real_scalar (v) && mod (v, 1) == 0 && v >= 1))
          error ([design ':badArgument'], '%s: %s must be a positive integer, got %s', ...
                 design, what, describe_value (v));
        end
        opts.maxiter = v;
      case 'tol'
        if (~(is_real_scalar (v) && v >= 1e-12 && v <= 1e-3))
          error ([design ':badArgument'], '%s: %s must be a number from 1e-12 to 1e-3, got %s', ...
                 design, what, describe_value (v));
        end
        opts.tol = v;
      case 'exchange'
        if (nbands == 2)
          allowed = {'twoband', 'centrefill'};
        else
          allowed = {'edgeset'};
        end
        if (~(ischar (v) && any (strcmpi (v, allowed))))
          error ([design ':badArgument'], '%s: %s must be %s for %d bands, got %s', ...
                 design, what, strjoin (strcat ('''', allowed, ''''), ' or '), nbands, ...
                 describe_value (v));
        end
        opts.method = lower (v);
      otherwise
        error ([design ':badArgument'], ...
               '%s: unknown %s (the options are density, maxiter, tol and exchange)', design, what);
    end
  end
end

function ok = is_real_scalar (v)
  ok = isa (v, 'double') && isreal (v) && isscalar (v) && isfinite (v);
end
