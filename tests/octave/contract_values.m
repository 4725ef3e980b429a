function v = contract_values (s)
  % The 1-by-count row of doubles that a table's array record S holds: its
  % base64 codes repeated to the length, plus the element number (from 0)
  % when S.ramp, bit for bit.
  n = s.count;
  if (n == 0)
    v = zeros (1, 0);
    return;
  end
  codes = reshape (base64_decode (s.codes), 1, []);
  v = repmat (codes, 1, ceil (n / numel (codes)))(1:n);
  if (s.ramp)
    v = v + (0:n-1);
  end
end
