function [h, delta, ext, iter, info] = remez_bandpass (varargin)
  % REMEZ_BANDPASS  Equiripple linear-phase bandpass FIR filter (Remez exchange).
  %
  %   [h, delta, ext, iter, info] = remez_bandpass (numtaps, [fs1 fp1 fp2 fs2], [w1 w2 w3])
  %   [...] = remez_bandpass (numtaps, [fs1 fp1 fp2 fs2])
  %   [...] = remez_bandpass (..., opts)
  %
  %   Designs the odd-length symmetric filter H of NUMTAPS taps whose
  %   amplitude is closest to 0 on [0, fs1], to 1 on [fp1, fp2] and to 0 on
  %   [fs2, 1/2] (cycles per sample) in the weighted minimax sense, with
  %   weights W1, W2, W3 (default all 1).  It is remez_fir on those bands,
  %   with the exchange step edgeset_extrema; the outputs and OPTS fields
  %   (density, maxiter, tol) are those of remez_lowpass.
  %
  %   Errors (identifiers remez_bandpass:*): badArgument, and notFinite,
  %   tooFewExtrema, tooManyExtrema when no usable design exists.  Warning
  %   remez_bandpass:noConvergence when the loop does not converge; the best
  %   design found is returned.
  %
  %   See also remez_fir, remez_lowpass, design_table.
  [h, delta, ext, iter, info] = fixed_band_design ('remez_bandpass', [0, 1, 0], varargin);
end
