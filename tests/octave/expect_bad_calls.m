function expect_bad_calls (name, bad, ok, a, v)
  % Each row {MNEMONIC, ARGS} of BAD must make the plug-in NAME raise
  % NAME:MNEMONIC, and a good call with the inputs OK must still give the
  % rows A and V right after it.
  for k = 1:rows (bad)
    expect_error ([name ':' bad{k, 1}], @(varargin) feval (name, varargin{:}), bad{k, 2}{:});
    [ak, vk] = feval (name, ok{:});
    expect_bits (ak, a, sprintf ('angles of a good call after bad call %d (%s)', k, bad{k, 1}));
    expect_bits (vk, v, sprintf ('values of a good call after bad call %d (%s)', k, bad{k, 1}));
  end
  expect_outputs_error ([name ':tooManyOutputs'], 3, @(varargin) feval (name, varargin{:}), ok{:});
end
