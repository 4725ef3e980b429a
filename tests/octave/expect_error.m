function expect_error (identifier, fn, varargin)
  % Fails unless calling FN(VARARGIN{:}) raises an error with IDENTIFIER.
  try
    fn (varargin{:});
  catch err
    if (! strcmp (err.identifier, identifier))
      error ('expected %s, got "%s": %s', identifier, err.identifier, err.message);
    end
    return;
  end
  error ('expected %s, but the call returned', identifier);
end
