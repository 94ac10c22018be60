#pragma once
// The ports the Ringlark 5 Server needs: its database port (TCP) and notifications port (UDP)
// from its settings file, and the fixed autodiscovery port (UDP), as its firewall rules open them.
#include <vector>

#include "services/PortOwners.h"

// A port set to 0 or outside the valid range is left out: the server cannot bind it either.
std::vector<ServerPort> serverPortsFromSettings();
