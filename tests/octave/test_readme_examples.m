function test_readme_examples ()
  % The Octave examples in README.md's sections on using the plug-ins, on
  % errors and on the designer run, in order and in one workspace, as a user would paste
  % them, and give what their comments say:
  %   % name = [v1 v2 ...]: ...     the variable holds exactly those values
  %   disp (...)  % text            the block prints text
  % (Local names start with readme_ so that the examples cannot clash.)
  readme_file = fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'README.md');
  readme_text = fileread (readme_file);
  readme_blocks = {};
  for readme_section = {'## Using the plug-ins', '## Errors', '## The designer'}
    readme_start = strfind (readme_text, [readme_section{1} "\n"]);
    if (isempty (readme_start))
      error ('README.md has no section "%s"', readme_section{1});
    end
    readme_rest = readme_text(readme_start(1) + numel (readme_section{1}):end);
    readme_next = regexp (readme_rest, '\n## ', 'once');
    if (! isempty (readme_next))
      readme_rest = readme_rest(1:readme_next);
    end
    readme_found = regexp (readme_rest, '```octave\n(.*?)```', 'tokens');
    readme_blocks = [readme_blocks, cellfun(@(t) t{1}, readme_found, 'UniformOutput', false)];
  end
  if (numel (readme_blocks) < 6)
    error ('README.md: expected an example per plug-in and one for errors, found %d', numel (readme_blocks));
  end

  readme_checked = 0;
  for readme_k = 1:numel (readme_blocks)
    readme_block = readme_blocks{readme_k};
    try
      readme_printed = evalc (readme_block);
    catch readme_err
      error ('README example fails: %s\n%s', readme_err.message, readme_block);
    end
    for readme_line = strsplit (readme_block, "\n")
      readme_said = regexp (readme_line{1}, '^%\s*(\w+) = (\[[^\]]*\]):', 'tokens', 'once');
      if (! isempty (readme_said))
        readme_actual = eval (readme_said{1});
        if (! isequal (readme_actual, eval (readme_said{2})))
          error ('README example: %s is %s, the README says %s', readme_said{1}, ...
                 mat2str (readme_actual, 17), readme_said{2});
        end
        readme_checked += 1;
      end
      readme_shown = regexp (readme_line{1}, '^\s*disp\s*\(.*\)\s*%\s*(\S+)\s*$', 'tokens', 'once');
      if (! isempty (readme_shown))
        if (isempty (strfind (readme_printed, readme_shown{1})))
          error ('README example prints "%s", not %s', strtrim (readme_printed), readme_shown{1});
        end
        readme_checked += 1;
      end
    end
  end
  if (readme_checked < 4)
    error ('README.md examples: only %d stated results were checked', readme_checked);
  end
  printf ('test_readme_examples: %d examples ran, %d stated results hold\n', numel (readme_blocks), readme_checked);
end
