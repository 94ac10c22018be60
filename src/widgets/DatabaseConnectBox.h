#pragma once
// How a window connects to the product database: with the hourglass while the server is awaited,
// and the connect error box (normal cursor, the server's reason beneath it) when it fails.
#include <functional>

// Runs connect (one that raises DatabaseConnectError). Returns false after showing the box.
bool connectShowingErrors(const std::function<void()>& connect);
