function test_help ()
  % Every plug-in that Contents.m lists runs from a .mex whose folder also
  % holds its help text, the way MATLAB and Octave look help up: "help
  % <name>" shows the text, "which <name>" names the .mex, and the example
  % in the help text runs.
  where = which ('twoband_extrema');
  if (isempty (where))
    error ('twoband_extrema is not on the path');
  end
  folder = fileparts (where);
  contents = fileread (fullfile (folder, 'Contents.m'));
  names = regexp (contents, '(?m)^%[ ]+(\w+)[ ]+- ', 'tokens');
  names = cellfun (@(t) t{1}, names, 'UniformOutput', false);
  % The plug-ins are those that have a table of cases.
  expected = cellfun (@(t) t.plugin, contract_tables (), 'UniformOutput', false);
  if (! isequal (sort (names), sort (expected)))
    error ('Contents.m lists %s; the tables of cases are those of %s', strjoin (names, ', '), strjoin (expected, ', '));
  end
  mexes = dir (fullfile (folder, ['*.' mexext]));
  for k = 1:numel (mexes)
    [~, name] = fileparts (mexes(k).name);
    if (! any (strcmp (name, names)))
      error ('%s is not listed in Contents.m', mexes(k).name);
    end
  end

  for k = 1:numel (names)
    name = names{k};
    resolved = which (name);
    if (! strcmp (resolved, fullfile (folder, [name '.' mexext])))
      error ('which %s gives "%s", not the .mex beside Contents.m', name, resolved);
    end
    text = evalc (['help ' name]);
    summary = regexp (contents, ['(?m)^%[ ]+' name '[ ]+- ([^\n]*)$'], 'tokens', 'once'){1};
    required = {[upper(name) '  ' summary], ['= ' upper(name) '('], 'Inputs, by position', ...
                'Output', 'Errors', [name ':<mnemonic>'], 'notEnoughInputs', 'tooManyOutputs', ...
                'Example:', 'See also'};
    for r = 1:numel (required)
      if (isempty (strfind (text, required{r})))
        error ('help %s lacks "%s":\n%s', name, required{r}, text);
      end
    end

    % The example, as a user would paste it.
    example = regexp (text, 'Example:\n(.*?)\n\s*\n', 'tokens', 'once');
    if (isempty (example))
      error ('help %s: no example block', name);
    end
    code = regexprep (example{1}, '(?m)^\s+', '');
    try
      output = evalc (code);
    catch err
      error ('help %s: the example fails: %s\n%s', name, err.message, code);
    end
    if (isempty (strtrim (output)))
      error ('help %s: the example shows nothing', name);
    end
  end
  printf ('test_help: %d plug-ins documented beside their .mex\n', numel (names));
end
