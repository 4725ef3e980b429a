function s = describe_value (x)
  % A short description of a value for an error message: small real
  % double arrays by their values, anything else by size and class.
  if (isa (x, 'double') && isreal (x) && numel (x) <= 8 && ndims (x) == 2)
    if (isscalar (x))
      s = sprintf ('%.17g', x);
    elseif (isempty (x))
      s = sprintf ('an empty %dx%d double', size (x, 1), size (x, 2));
    else
      s = mat2str (x, 6);
      if (size (x, 2) == 1 && size (x, 1) > 1)
        s = [s, ' (a column)'];
      end
    end
  elseif (ischar (x) && size (x, 1) <= 1 && numel (x) <= 40)
    s = sprintf ('''%s''', x);
  elseif (isscalar (x) && (isnumeric (x) || islogical (x)) && isreal (x))
    s = sprintf ('%s %s', class (x), num2str (x));
  else
    dims = sprintf ('%dx', size (x));
    s = sprintf ('a %s %s', dims(1:end-1), class (x));
    if (isnumeric (x) && ~isreal (x))
      s = [s, ' (complex)'];
    end
  end
end
