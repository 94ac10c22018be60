#pragma once
// The console a command was typed into. A Windows program built for windows has none of its
// own: its output reaches the console only once it attaches to it.
namespace platform {

// Sends standard output and error that are not redirected to the console of the parent process,
// where there is one. Does nothing on other systems, where the streams are the terminal's.
void useParentConsole();

}  // namespace platform
