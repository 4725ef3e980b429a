function expect_outputs_error (identifier, nout, fn, varargin)
  % Fails unless asking FN(VARARGIN{:}) for NOUT outputs raises an error
  % with IDENTIFIER.
  out = cell (1, nout);
  try
    [out{:}] = fn (varargin{:});
  catch err
    if (! strcmp (err.identifier, identifier))
      error ('%d outputs: expected %s, got "%s": %s', nout, identifier, err.identifier, err.message);
    end
    return;
  end
  error ('%d outputs: expected %s, but the call returned', nout, identifier);
end
