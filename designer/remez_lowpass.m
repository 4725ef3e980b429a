function varargout = remez_lowpass (varargin)
  % REMEZ_LOWPASS  Equiripple linear-phase lowpass FIR filter (Remez exchange).
  %
  %   [h, delta, ext, iter, info] = remez_lowpass (numtaps, [fp fs], [wp ws])
  %   [...] = remez_lowpass (numtaps, [fp fs])
  %   [...] = remez_lowpass (..., opts)
  %   [...] = remez_lowpass (..., 'fs', fs)
  %
  %   Designs the odd-length symmetric filter H of NUMTAPS taps whose
  %   amplitude is closest to 1 on the passband [0, fp] and to 0 on the
  %   stopband [fs, 1] (1 = Nyquist, as remez_fir) in the weighted minimax sense,
  %   with weights WP and WS (default 1 and 1).  The Remez exchange runs in
  %   MATLAB-language code over the plug-ins: uniform_grid for the bands,
  %   cosine_interp for the amplitude, twoband_extrema (or
  %   centrefill_extrema with opts.exchange = 'centrefill') for the
  %   exchange; remez_fir designs the same filter in native code, faster.
  %   The bands are met as asked.
  %
  %   Outputs: H, the 1-by-NUMTAPS taps; DELTA, the largest weighted error
  %   of H on the bands, measured from the taps (passband ripple at most
  %   DELTA/WP, stopband ripple at most DELTA/WS); EXT, the angles (radians)
  %   of the final reference set; ITER, the number of references solved;
  %   INFO, with fields edges (the band edges as given), N (grid
  %   points), surplus (exchanges that found more extrema than the
  %   reference holds), bound (a lower bound of the best achievable error),
  %   rounds (grids used), converged and ripple (largest deviation per
  %   band).
  %   OPTS fields (all optional): density (24: grid points per coefficient
  %   and per pi), maxiter (100), tol (1e-6: stop when max |E| <= (1 + tol)
  %   |delta| on the grid), exchange ('twoband' or 'centrefill').
  %
  %   Errors (identifiers remez_lowpass:*): badArgument, and notFinite,
  %   tooFewExtrema, tooManyExtrema when no usable design exists, and
  %   belowRounding when the best taps are no better than zero taps
  %   (weights too far apart for double precision).  Warning
  %   remez_lowpass:noConvergence when the loop does not converge; the best
  %   design found is returned.
  %
  %   With 'fs', fs last, the edges are in the units of the sampling rate fs
  %   (inside (0, fs/2)); 'fs', 1 takes them in cycles per sample (Nyquist
  %   1/2), as versions before 1.2 took them without it.
  %
  %   See also remez_fir, remez_bandpass.
  if (nargout > 5)
    error ('remez_lowpass:badArgument', 'remez_lowpass: returns at most five outputs [h, delta, ext, iter, info]; %d were requested', nargout);
  end
  [varargout{1:max (nargout, 1)}] = fixed_band_design ('remez_lowpass', [1, 0], varargin);
end

%!test  # the loop over the plug-ins designs what remez_fir designs
%! [h, delta, ext, iter, info] = remez_lowpass (41, [0.2 0.3], [1 4]);
%! [he, de] = remez_fir (40, [0 0.2 0.3 1], [1 1 0 0], [1 4]);
%! assert (numel (h), 41);
%! assert (h, fliplr (h));
%! assert (delta >= de * (1 - 1e-6) && delta <= de * (1 + 3e-4));
%! assert (info.converged);
%! assert (numel (ext), 22);
%!test  # both two-band exchange steps give the same taps
%! assert (remez_lowpass (61, [0.2 0.3], [1 1], struct ('exchange', 'centrefill')), ...
%!         remez_lowpass (61, [0.2 0.3], [1 1]));
%!test  # edges in Hz with 'fs', and in cycles per sample with 'fs', 1: the same filter
%! assert (remez_lowpass (41, [1000 1500], [1 4], 'fs', 10000), remez_lowpass (41, [0.2 0.3], [1 4]));
%! assert (remez_lowpass (41, [0.1 0.15], [1 4], 'fs', 1), remez_lowpass (41, [0.2 0.3], [1 4]));
%!test  # DELTA and info.ripple bound the taps' own error, measured here on a fine grid
%! [h, delta, ext, iter, info] = remez_lowpass (401, [0.1 0.11], 'fs', 1);
%! f = linspace (0, 0.5, 40001);
%! A = zeros (size (f));
%! for k = 1:200, A = A + 2 * h(201 + k) * cos (2 * pi * k * f); end
%! A = A + h(201);
%! ripple = [max(abs(1 - A(f <= 0.1))), max(abs(A(f >= 0.11)))];
%! assert (info.ripple >= ripple & info.ripple <= ripple * (1 + 1e-4));
%! assert (delta >= max (ripple));
%!error id=remez_lowpass:belowRounding remez_lowpass (81, [0.2 0.3], [1 1e300])
%!error id=remez_lowpass:badArgument remez_lowpass (20, [0.1 0.2], [1 1])
%!error id=remez_lowpass:badArgument remez_lowpass (21, [0.5 1], [1 1])
%!error id=remez_lowpass:badArgument remez_lowpass (21, [0.2 0.1], [1 1])
%!error id=remez_lowpass:badArgument remez_lowpass (21, [0.1 0.2], [1 1], struct ('tool', 1))
%!error id=remez_lowpass:badArgument [a, b, c, d, e, f] = remez_lowpass (21, [0.1 0.2])
