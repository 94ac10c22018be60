#pragma once
// The command line for scripts and monitoring tools: the dashboard's service routines and
// administrator check, no window and no display.
#include <functional>

#include "app/CommandLineExit.h"

// Runs the command the arguments name and returns the program's exit code. installHost makes the
// platform available, or reports why it cannot and returns false.
int runCommandLine(int argc, char** argv, const std::function<bool()>& installHost);
