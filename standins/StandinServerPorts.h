#pragma once
// The server stand-in holds the UDP ports the server uses, its notifications port and the
// autodiscovery port, on the machine's addresses, and cannot run when another program holds one.
// Its database port is held by the stand-in of the database server.
#include <vector>

class StandinServerPorts {
 public:
  // Raises platform::OsError (10048, the address is in use) naming the port.
  StandinServerPorts();
  ~StandinServerPorts();
  StandinServerPorts(const StandinServerPorts&) = delete;
  StandinServerPorts& operator=(const StandinServerPorts&) = delete;

 private:
  std::vector<int> sockets_;
};
