#pragma once
// The command line's exit codes, as --help and the README list them; every command returns one.

enum CommandLineExit {
  exitDone = 0,
  exitOperationFailed = 1,
  exitUsage = 2,
  exitNotAdministrator = 3,
  exitNotInstalled = 4,
};
