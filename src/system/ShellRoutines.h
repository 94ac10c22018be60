#pragma once
// The shell routines the windows share, written on the seam's wide strings without Qt; the
// windows call them through SystemRoutines.h.
#include <stdexcept>
#include <string>

// "major.minor.release" of the file's version resource; "0.0.0" without one.
std::wstring getFileVersion(const std::wstring& fileName);

// A program the elevated program will not start with administrator rights, because someone
// else may replace it; what() (UTF-8) names the file or folder and how to mend it.
class UntrustedProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts program (an absolute path) elevated and does not wait; a refusal is shown to the user
// by the shell itself. Before that the program and its folder are checked: each must be itself
// (no junction or link), owned by SYSTEM, Administrators or TrustedInstaller, and let nobody
// else change it; UntrustedProgramError otherwise. A missing program is left to the shell.
void runElevated(const std::wstring& program, const std::wstring& parameters);
