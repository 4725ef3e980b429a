function [h, err, info] = remez_fir (n, f, a, varargin)
  % REMEZ_FIR  Equiripple linear-phase FIR filter by the Remez exchange.
  %
  %   h = remez_fir (n, f, a)
  %   h = remez_fir (n, f, a, w)
  %   h = remez_fir (..., name, value, ...)
  %   [h, err, info] = remez_fir (...)
  %
  %   Designs the symmetric filter H of order N (N + 1 taps) whose amplitude
  %   is closest, in the weighted minimax sense, to the constant A(2k) on
  %   band k, the bands being [F(1) F(2)], [F(3) F(4)] (and [F(5) F(6)]),
  %   in frequencies from 0 to 1 where 1 is the Nyquist frequency.
  %
  %   Inputs:
  %     n  filter order, a positive integer.  An odd order gives an even
  %        length, whose amplitude is cos (w/2) times a cosine polynomial and
  %        so is zero at Nyquist: highpass and bandstop filters need an even
  %        order.
  %     f  2 or 3 bands as 4 or 6 edges, increasing from f(1) = 0 to
  %        f(end) = 1: lowpass and highpass (2 bands), bandpass and bandstop
  %        (3 bands).
  %     a  the amplitudes at f, equal at both edges of a band.
  %     w  one positive weight per band (default all 1); band k's ripple
  %        is err / w(k).
  %   Options (names in any case):
  %     'density'   grid points per coefficient and per pi (24)
  %     'maxiter'   the most references solved, over all grids (100)
  %     'tol'       stop the exchange when max |E| <= (1 + tol) |delta| on
  %                 the grid (1e-6)
  %     'exchange'  the finder for two bands: 'twoband' (default) or
  %                 'centrefill'; three bands use 'edgeset'
  %
  %   Outputs:
  %     h     the 1-by-(n+1) taps.
  %     err   the largest weighted error w(k) |a(k) - amplitude| of H over
  %           the requested bands, edges included, measured from the taps.
  %     info  struct: delta (the levelled error of the last reference, a
  %           lower bound of the best achievable error, so err / delta - 1
  %           bounds how far H is from the optimum), type ('lowpass',
  %           'highpass', 'bandpass', 'bandstop' or 'multiband'), ripple
  %           (largest |a(k) - amplitude| per band), iter (references
  %           solved), rounds (grids used), N (points of the last grid), ext
  %           (the final reference frequencies, 0 to 1), surplus (exchanges
  %           that found more extrema than the reference holds) and
  %           converged.
  %
  %   The band edges are grid points: every band is covered as asked.  The
  %   loop runs on the plug-ins (uniform_grid for the bands, cosine_interp
  %   for the amplitude, twoband_extrema, centrefill_extrema or
  %   edgeset_extrema for the exchange); when the measured error of the
  %   converged design exceeds delta by more than 0.02%, the peaks of the
  %   error join the grid and the exchange goes on.
  %
  %   Errors (identifiers remez_fir:*): badArgument (a wrong argument or
  %   option, named in the message), impossibleResponse (an even length
  %   asked for a nonzero amplitude at Nyquist), tooFewExtrema, notFinite
  %   and tooManyExtrema (no usable design in double precision, as when the
  %   ripple asked for is below rounding).  Warning remez_fir:noConvergence:
  %   the exchange did not converge within maxiter references (or the error
  %   stays above the bound); the best design found is returned.
  %
  %   Example:
  %     [h, err] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 10]);
  %
  %   See also remez_lowpass, remez_bandpass.
  design = 'remez_fir';
  if (nargin < 3)
    error ([design ':badArgument'], ...
           '%s: needs the order n, the band edges f and the amplitudes a; got %d argument(s)', ...
           design, nargin);
  end
  if (~(isa (n, 'double') && isreal (n) && isscalar (n) && isfinite (n) && n >= 1 && mod (n, 1) == 0))
    error ([design ':badArgument'], '%s: the order n must be a positive integer (a double), got %s', ...
           design, describe_value (n));
  end
  if (~(is_real_vector (f) && any (numel (f) == [4 6])))
    error ([design ':badArgument'], ...
           '%s: f must be 4 or 6 band edges (2 or 3 bands) as a real double vector, got %s', ...
           design, describe_value (f));
  end
  f = f(:)';
  if (~(f(1) == 0 && f(end) == 1 && all (diff (f) > 0)))
    error ([design ':badArgument'], ...
           '%s: the band edges f must increase strictly from 0 to 1 (1 is Nyquist), got %s', ...
           design, describe_value (f));
  end
  K = numel (f) / 2;
  if (~(is_real_vector (a) && numel (a) == numel (f)))
    error ([design ':badArgument'], ...
           '%s: a must be %d amplitudes (one at each band edge) as a real double vector, got %s', ...
           design, numel (f), describe_value (a));
  end
  a = a(:)';
  if (any (a(1:2:end) ~= a(2:2:end)))
    error ([design ':badArgument'], ...
           '%s: each band needs one amplitude at both its edges (sloped bands are not designed), got a = %s', ...
           design, describe_value (a));
  end
  options = varargin;
  w = ones (1, K);
  if (~isempty (options) && ~ischar (options{1}))
    w = options{1};
    options(1) = [];
    if (~(is_real_vector (w) && numel (w) == K && all (w > 0)))
      error ([design ':badArgument'], ...
             '%s: w must be %d positive finite weights (one per band) as a real double vector, got %s', ...
             design, K, describe_value (w));
    end
    w = w(:)';
  end
  opts = design_options (design, options, K, false);
  if (n == 1 && K == 3)
    error ([design ':badArgument'], ...
           '%s: the order n = 1 leaves one coefficient, too few for 3 bands; the order must be at least 2', design);
  end
  if (mod (n, 2) == 1 && a(end) ~= 0)
    error ([design ':impossibleResponse'], ...
           ['%s: order n = %d gives an even length, whose amplitude is zero at Nyquist, ' ...
            'but a asks for %g there: a highpass or bandstop filter needs an even order'], ...
           design, n, a(end));
  end

  request = struct ('numtaps', n + 1, 'edges', pi * reshape (f, 2, K)', 'desired', a(2:2:end), ...
                 'weights', w, 'method', opts.method, 'density', opts.density, ...
                 'maxiter', opts.maxiter, 'tol', opts.tol);
  [h, err, loop] = remez_design (design, request);
  info = struct ('delta', loop.delta, 'type', filter_type (request.desired), ...
                 'ripple', loop.band_dev, 'iter', loop.iter, 'rounds', loop.rounds, ...
                 'N', loop.N, 'ext', loop.ext / pi, 'surplus', loop.surplus, ...
                 'converged', loop.converged);
end

function ok = is_real_vector (x)
  ok = isa (x, 'double') && isreal (x) && isvector (x) && all (isfinite (x));
end

function t = filter_type (d)
  if (numel (d) == 2 && d(1) > d(2))
    t = 'lowpass';
  elseif (numel (d) == 2 && d(1) < d(2))
    t = 'highpass';
  elseif (numel (d) == 3 && d(2) > max (d([1 3])))
    t = 'bandpass';
  elseif (numel (d) == 3 && d(2) < min (d([1 3])))
    t = 'bandstop';
  else
    t = 'multiband';
  end
end

%!test  # the example: 41 taps, err the taps' own error, within 0.02% of the optimum
%! [h, err, info] = remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], [1 10]);
%! assert (numel (h), 41);
%! assert (h, fliplr (h));
%! x = linspace (0, pi, 20001);
%! amp = cos (x' * (-20:20)) * h';
%! e = max ([abs(1 - amp(x <= 0.4 * pi)); 10 * abs(amp(x >= 0.5 * pi))]);
%! assert (e <= err && e >= err * (1 - 1e-4));
%! assert (err >= info.delta && err <= info.delta * (1 + 2e-4));
%!error id=remez_fir:badArgument remez_fir ()
%!error id=remez_fir:badArgument remez_fir (int32 (40), [0 0.4 0.5 1], [1 1 0 0])
%!error id=remez_fir:badArgument remez_fir (40, [0 0.4 0.5 1], [1 1 0 0], 'tol', 0)
%!error id=remez_fir:impossibleResponse remez_fir (41, [0 0.4 0.5 1], [0 0 1 1])
%!warning id=remez_fir:noConvergence remez_fir (60, [0 0.2 0.3 1], [1 1 0 0], [1 4], 'maxiter', 2);
