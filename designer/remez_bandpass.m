function varargout = remez_bandpass (varargin)
  % REMEZ_BANDPASS  Equiripple linear-phase bandpass FIR filter (Remez exchange).
  %
  %   [h, delta, ext, iter, info] = remez_bandpass (numtaps, [fs1 fp1 fp2 fs2], [w1 w2 w3])
  %   [...] = remez_bandpass (numtaps, [fs1 fp1 fp2 fs2])
  %   [...] = remez_bandpass (..., opts)
  %   [...] = remez_bandpass (..., 'fs', fs)
  %
  %   Designs the odd-length symmetric filter H of NUMTAPS taps whose
  %   amplitude is closest to 0 on [0, fs1], to 1 on [fp1, fp2] and to 0 on
  %   [fs2, 1] (1 = Nyquist, as remez_fir) in the weighted minimax sense, with
  %   weights W1, W2, W3 (default all 1).  The Remez exchange runs in
  %   MATLAB-language code over the plug-ins, as remez_lowpass does, with
  %   the exchange step edgeset_extrema; the outputs and OPTS fields
  %   (density, maxiter, tol) are those of remez_lowpass.  remez_fir designs
  %   the same filter in native code, faster.
  %
  %   Errors (identifiers remez_bandpass:*): badArgument, and notFinite,
  %   tooFewExtrema, tooManyExtrema when no usable design exists, and
  %   belowRounding when the best taps are no better than zero taps
  %   (weights too far apart for double precision).  Warning
  %   remez_bandpass:noConvergence when the loop does not converge; the best
  %   design found is returned.
  %
  %   With 'fs', fs last, the edges are in the units of the sampling rate fs
  %   (inside (0, fs/2)); 'fs', 1 takes them in cycles per sample (Nyquist
  %   1/2), as versions before 1.2 took them without it.
  %
  %   See also remez_fir, remez_lowpass.
  if (nargout > 5)
    error ('remez_bandpass:badArgument', 'remez_bandpass: returns at most five outputs [h, delta, ext, iter, info]; %d were requested', nargout);
  end
  [varargout{1:max (nargout, 1)}] = fixed_band_design ('remez_bandpass', [0, 1, 0], varargin);
end

%!test  # the loop over the plug-ins designs what remez_fir designs
%! [h, delta, ext, iter, info] = remez_bandpass (35, [0.2 0.3 0.5 0.6], [1 100 1]);
%! [he, de] = remez_fir (34, [0 0.2 0.3 0.5 0.6 1], [0 0 1 1 0 0], [1 100 1]);
%! assert (numel (h), 35);
%! assert (delta >= de * (1 - 1e-6) && delta <= de * (1 + 3e-4));
%! assert (info.converged);
%!test  # edges in Hz with 'fs'
%! assert (remez_bandpass (35, [1000 1500 2500 3000], [1 100 1], 'fs', 10000), ...
%!         remez_bandpass (35, [0.2 0.3 0.5 0.6], [1 100 1]));
%!test  # DELTA bounds the taps' own error: a peak between a band edge and its next sample
%! [h, delta, ext, iter, info] = remez_bandpass (49, [.358631 .397411 .407411 .476482], [32.54 69.82 6.75], 'fs', 1);
%! f = linspace (0.397411, 0.407411, 20001);
%! A = cos (2 * pi * f' * (0:24)) * [h(25), 2 * h(26:end)]';
%! assert (info.ripple(2) >= max (abs (1 - A)));
%! assert (delta >= 69.82 * max (abs (1 - A)));
%!error id=remez_bandpass:badArgument remez_bandpass (31, [0.1 0.15 0.3], [1 1 1])
%!error id=remez_bandpass:badArgument remez_bandpass (31, [0.2 0.3 0.6 0.7], [1 1])
