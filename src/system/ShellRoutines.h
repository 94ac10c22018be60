#pragma once
// The shell routines the windows share, written on the seam's wide strings without Qt; the
// windows call them through SystemRoutines.h.
#include <string>

// "major.minor.release" of the file's version resource; "0.0.0" without one.
std::wstring getFileVersion(const std::wstring& fileName);
// Starts program elevated and does not wait; a refusal is shown to the user by the shell itself.
void runElevated(const std::wstring& program, const std::wstring& parameters);
