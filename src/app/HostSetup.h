#pragma once
// The Windows the program runs on, chosen once at start: the real one through Win32Host on
// Windows; on every other system a simulated machine.

// Whether windows can be shown. Windows always has its desktop; elsewhere a display
// (DISPLAY or WAYLAND_DISPLAY) or a Qt platform (QT_QPA_PLATFORM) must be set.
bool hasDisplay();

// Installs the process-wide host. On other systems that is the machine in the folder named by
// RINGLARK_MACHINE, or the demonstration machine in the user's data folder (a folder that does
// not exist yet becomes an empty machine). Reports why and returns false when it cannot.
bool installHost();
