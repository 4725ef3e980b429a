function x = contract_argument (s)
  % The MATLAB value that a table's argument record S describes: its class,
  % shape, values, and whether it is complex (imaginary parts 1) or sparse.
  v = reshape (contract_values (s), s.rows, s.columns);
  switch (s.class)
    case 'double'
      x = v;
      if (s.complex)
        x = complex (v, ones (size (v)));
      elseif (s.sparse)
        x = sparse (v);
      end
    case {'single', 'int8', 'int16', 'int32'}
      x = cast (v, s.class);
    case 'logical'
      x = v != 0;
    case 'char'
      x = char (v);
    case 'cell'
      x = cell (s.rows, s.columns);
    case 'struct'
      x = repmat (struct (), s.rows, s.columns);
    otherwise
      error ('contract_argument: unknown class %s', s.class);
  end
end
