function tables = contract_tables ()
  % The plug-ins' tables of cases, as the build writes them (one
  % <plug-in>.json each, from tests/contracts/<plug-in>_cases.cpp): a cell
  % array of structs with fields plugin, rows, inputs, cases, goodCase. The
  % folder is $MEXPLUG_CONTRACT_DATA, else build/contracts of this checkout.
  folder = getenv ('MEXPLUG_CONTRACT_DATA');
  if (isempty (folder))
    folder = fullfile (fileparts (mfilename ('fullpath')), '..', '..', 'build', 'contracts');
  end
  files = dir (fullfile (folder, '*.json'));
  if (isempty (files))
    error ('no tables of cases in %s: configure with -DMEXPLUG_BUILD_TESTS=ON and build, or set MEXPLUG_CONTRACT_DATA', ...
           folder);
  end
  tables = cell (1, numel (files));
  for k = 1:numel (files)
    tables{k} = jsondecode (fileread (fullfile (folder, files(k).name)));
  end
end
