function test_designs ()
  % The example design loops over the real plug-ins: each result is checked
  % from its taps alone (not through the loop's own interpolant), and bad
  % requirements and a loop that cannot finish raise identified errors.
  addpath (fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'examples'));
  cases = {
    % design            taps  edges                  weights   opts
    @remez_lowpass,      21, [0.15 0.25],            [1 1],    struct()
    @remez_lowpass,      41, [0.1 0.15],             [1 4],    struct()
    @remez_lowpass,      41, [0.1 0.15],             [1 4],    struct('exchange', 'centrefill')
    @remez_bandpass,     31, [0.1 0.15 0.3 0.35],    [1 1 2],  struct()
  };
  deltas = zeros (1, rows (cases));
  taps = cell (1, rows (cases));
  for c = 1:rows (cases)
    [design, numtaps, edges, weights, opts] = cases{c, :};
    what = sprintf ('%s %d taps %s', func2str (design), numtaps, mat2str (edges));
    [h, delta, ext, iter, info] = design (numtaps, edges, weights, opts);
    deltas(c) = delta;
    taps{c} = h;
    if (numel (h) != numtaps || ! isequal (h, fliplr (h)))
      error ('%s: taps are not a symmetric row of %d', what, numtaps);
    end
    if (numel (ext) != (numtaps + 3) / 2 || any (diff (ext) <= 0) || iter < 1)
      error ('%s: reference set is not %d ascending angles', what, (numtaps + 3) / 2);
    end
    % The weighted error of the taps on the design grid, summed directly.
    N = info.N;
    w = ((0:N-1) * hex2num ('400921FB4D12D84A')) / (N - 1);
    m = (numtaps - 1) / 2;
    amp = [h(m + 1), 2 * h(m + 2:end)] * cos ((0:m)' * w);
    e = round (info.edges * 2 * pi / hex2num ('400921FB4D12D84A') * (N - 1)) + 1;
    if (numel (e) == 2)
      bands = {1:e(1), e(2):N};  desired = [1 0];
    else
      bands = {1:e(1), e(2):e(3), e(4):N};  desired = [0 1 0];
    end
    err = zeros (1, N);
    for b = 1:numel (bands)
      err(bands{b}) = weights(b) * (desired(b) - amp(bands{b}));
    end
    % Minimax on the grid: |err| <= delta everywhere, and the reference
    % points alternate in sign at |err| = delta.
    if (max (abs (err)) > delta * (1 + 1e-6) + 1e-12)
      error ('%s: max |error| %.9g exceeds delta %.9g', what, max (abs (err)), delta);
    end
    at = err(round (ext / hex2num ('400921FB4D12D84A') * (N - 1)) + 1);
    if (any (abs (abs (at) - delta) > 1e-6 * delta + 1e-12) || any (at(1:end-1) .* at(2:end) >= 0))
      error ('%s: the error does not alternate at +-delta on the reference set', what);
    end
  end
  % Both exchange steps find the same extrema, so the lowpass comes out
  % the same to the bit.
  expect_bits (taps{3}, taps{2}, 'centrefill taps against twoband taps');
  expect_bits (deltas(3), deltas(2), 'centrefill delta against twoband delta');

  bad = {
    'remez_lowpass:badArgument',   @remez_lowpass,  {20, [0.1 0.2], [1 1]}
    'remez_lowpass:badArgument',   @remez_lowpass,  {21, [0.2 0.1], [1 1]}
    'remez_lowpass:badArgument',   @remez_lowpass,  {21, [0.1 0.6], [1 1]}
    'remez_lowpass:badArgument',   @remez_lowpass,  {21, [0.1 0.2], [1 -1]}
    'remez_lowpass:badArgument',   @remez_lowpass,  {21, [0.1 0.1001], [1 1]}
    'remez_lowpass:badArgument',   @remez_lowpass,  {21, [0.1 0.2], [1 1], struct('exchange', 'other')}
    'remez_lowpass:noConvergence', @remez_lowpass,  {41, [0.1 0.15], [1 1], struct('maxiter', 2)}
    'remez_bandpass:badArgument',  @remez_bandpass, {31, [0.1 0.15 0.3], [1 1 1]}
    'remez_bandpass:badArgument',  @remez_bandpass, {31, [0.1 0.15 0.15 0.35], [1 1 1]}
    'remez_bandpass:noConvergence', @remez_bandpass, {31, [0.1 0.15 0.3 0.35], [1 1 1], struct('maxiter', 1)}
  };
  for k = 1:rows (bad)
    expect_error (bad{k, 1}, bad{k, 2}, bad{k, 3}{:});
  end
end
