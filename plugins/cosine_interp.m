%COSINE_INTERP  Lagrange interpolation in the variable cos(omega).
%   R = COSINE_INTERP(X, W, Y, M, n) evaluates, at the angles X(1..M), the
%   polynomial in cos(x) that takes the value Y(k) at the node angle W(k),
%   k = 1..n, in Lagrange form:
%
%     R(i) = sum over j of Y(j) * prod over k ~= j of
%            (cos X(i) - cos W(k)) / (cos W(j) - cos W(k))
%
%   Each factor is applied to the running product p as
%   ((cos X(i) - cos W(k)) * p) / (cos W(j) - cos W(k)) in increasing k,
%   and the terms p * Y(j) are added in increasing j to a sum that starts
%   at +0, one IEEE double operation per step, so every result is exact,
%   bit for bit, on every build. Two nodes with equal cosines make the
%   results infinite or NaN; there is no error for that. Angles are in
%   radians, and any angle is accepted: only its cosine is used.
%
%   Inputs, by position (index inputs are truncated toward zero: 7.9 acts
%   as 7, -0.5 as 0; a scalar input given an array uses its first element):
%     1  X    evaluation angles, real double array; numel(X) >= M
%     2  W    node angles, real double array; numel(W) >= n when M >= 1
%             and n >= 1
%     3  Y    node values, real double array; numel(Y) >= n when M >= 1
%             and n >= 1
%     4  M    number of evaluation points (index); 0 <= M <= 2^31-1
%     5  n    number of nodes (index); n <= 0 gives a row of zeros
%   Only the first M elements of X and the first n of W and Y are used.
%   Further inputs are ignored.
%
%   Output:
%     R       1-by-M row; R(i) is the interpolant at X(i); n = 1 gives
%             Y(1) everywhere (+0 for a node value of -0)
%
%   Errors (identifier cosine_interp:<mnemonic>; the message names the
%   argument by position, symbol and role):
%     notEnoughInputs     fewer than 5 inputs
%     tooManyOutputs      more than 1 output requested
%     notRealScalar       M or n empty, complex, sparse, or not numeric or
%                         logical
%     indexNotFinite      M or n is NaN or infinite
%     indexOverflow       M or n outside the 32-bit integer range
%     notRealDoubleArray  X, W or Y not a real, full double array
%     arrayTooShort       X, W or Y holds fewer elements than M or n needs
%     indexOutOfRange     M < 0
%
%   Example:
%     W = [0 pi/3 pi/2];                    % nodes of cos(x)^2
%     X = [0 pi/4 pi/3];
%     Y = cos (W).^2;
%     R = cosine_interp (X, W, Y, 3, 3)
%     % R is [1 0.5 0.25] to within rounding; R(1) and R(3) are exactly
%     % the node values Y(1) and Y(2), since X(1) and X(3) are nodes
%
%   See also UNIFORM_GRID, TWOBAND_EXTREMA, CENTREFILL_EXTREMA, EDGESET_EXTREMA.
