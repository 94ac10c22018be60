#pragma once
// The message the Windows shell shows by itself when it cannot start a program, for a machine
// whose shell has no windows of its own (the simulated one).
#include <cstdint>
#include <string>

// An error box captioned with the program's name: for a missing program (2, or 3 for a missing
// folder) the shell's own words, otherwise the system's text of the code.
void showShellRefusal(const std::wstring& file, std::uint32_t code);
