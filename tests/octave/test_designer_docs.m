function test_designer_docs ()
  % The Octave examples of docs/designer.md run, in order and in one
  % workspace, as a user would paste them, and every line
  %   disp (...)  % text
  % prints that text.  (Local names start with docs_ so that the examples
  % cannot clash.)
  if (exist ('remez_fir') == 0)
    addpath (fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'designer'));
  end
  docs_text = fileread (fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'docs', 'designer.md'));
  docs_blocks = regexp (docs_text, '```octave\n(.*?)```', 'tokens');
  if (numel (docs_blocks) < 2)
    error ('docs/designer.md: expected at least 2 Octave examples, found %d', numel (docs_blocks));
  end
  docs_checked = 0;
  for docs_k = 1:numel (docs_blocks)
    % Each disp line keeps its value and the text the page states for it;
    % the block then runs whole.
    docs_lines = strsplit (docs_blocks{docs_k}{1}, "\n");
    docs_said = {};
    docs_lines = regexprep (docs_lines, '^\s*disp\s*\((.*)\)\s*%\s*(\S+)\s*$', ...
                            'docs_said{end + 1} = {($1), ''$2''};');
    try
      evalc (strjoin (docs_lines, "\n"));
    catch docs_err
      error ('docs/designer.md example fails: %s\n%s', docs_err.message, docs_blocks{docs_k}{1});
    end
    for docs_j = 1:numel (docs_said)
      docs_value = docs_said{docs_j}{1};
      docs_printed = strtrim (evalc ('disp (docs_value)'));
      if (! strcmp (docs_printed, docs_said{docs_j}{2}))
        error ('docs/designer.md: a disp prints "%s", the page says %s', docs_printed, docs_said{docs_j}{2});
      end
      docs_checked += 1;
    end
  end
  % The example in remez_fir's help, as a user would paste it.
  docs_help = evalc ('help remez_fir');
  docs_example = regexp (docs_help, 'Example:\n(.*?)\n\s*\n', 'tokens', 'once');
  if (isempty (docs_example))
    error ('help remez_fir: no example block');
  end
  try
    evalc (regexprep (docs_example{1}, '(?m)^\s+', ''));
  catch docs_err
    error ('help remez_fir: the example fails: %s\n%s', docs_err.message, docs_example{1});
  end
  % help remez_fir names every identifier the binding can raise: those its
  % source raises or warns with, and the gateway's interrupt.
  docs_source = fileread (fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'designer', 'remez_fir.cpp'));
  docs_ids = regexp (docs_source, '(?:raiseError|warnAtEnd)\(\s*b,\s*"(\w+)"', 'tokens');
  docs_ids = unique ([cellfun(@(t) t{1}, docs_ids, 'UniformOutput', false), {'interrupted'}]);
  if (numel (docs_ids) < 10)
    error ('remez_fir.cpp: found only %d identifiers (%s); has the way it raises them changed?', ...
           numel (docs_ids), strjoin (docs_ids, ', '));
  end
  docs_missing = docs_ids(cellfun (@(id) isempty (regexp (docs_help, ['\<' id '\>'], 'once')), docs_ids));
  if (! isempty (docs_missing))
    error ('help remez_fir does not name the identifiers %s', strjoin (docs_missing, ', '));
  end
  % Every demonstration of the designer's functions runs, its figures
  % drawn off screen.
  graphics_toolkit ('gnuplot');
  set (0, 'defaultfigurevisible', 'off');
  docs_demos = 0;
  for docs_name = {'remez_fir', 'remez_amplitude', 'remez_order', 'remez_lowpass', 'remez_bandpass'}
    [~, docs_index] = test (docs_name{1}, 'grabdemo');
    for docs_k = 1:numel (docs_index) - 1
      docs_out = evalc (sprintf ('demo (''%s'', %d)', docs_name{1}, docs_k));
      % A name such as remez_fir in a title or label shows as written:
      % under the tex interpreter an underscore would make a subscript.
      for docs_t = findall (0, 'type', 'text')'
        docs_s = get (docs_t, 'string');
        if (iscell (docs_s))
          docs_s = strjoin (docs_s, ' ');
        end
        if (! strcmp (get (docs_t, 'interpreter'), 'none') && ! isempty (regexp (docs_s, '(?<!\\)[_^]', 'once')))
          error ('demo %s %d: the text "%s" is drawn with the %s interpreter', docs_name{1}, docs_k, docs_s, ...
                 get (docs_t, 'interpreter'));
        end
      end
      close all;
      if (! isempty (strfind (docs_out, 'failed')))
        error ('demo %s %d fails:\n%s', docs_name{1}, docs_k, docs_out);
      end
      docs_demos += 1;
    end
  end
  if (docs_demos < 6)
    error ('the designer has %d demonstrations; remez_fir alone should have six', docs_demos);
  end
  printf (['test_designer_docs: %d examples ran, %d stated results hold, the example of help remez_fir ' ...
           'and %d demonstrations\n'], numel (docs_blocks), docs_checked, docs_demos);
end
