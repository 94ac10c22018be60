#pragma once
// What the command line does to the services: report their states, start, stop and restart them,
// waiting until each has settled. Texts go to standard output, errors to standard error.
#include <QTextStream>
#include <chrono>
#include <vector>

#include "app/ServiceTable.h"

struct ServiceCommandStreams {
  QTextStream& out;
  QTextStream& err;
};

// The services the command line knows: the dashboard's shown rows.
const std::vector<Service>& commandLineRows();

// Each returns a CommandLineExit code. named: one service was named (not "all"), so a service that
// is not installed is an error rather than passed over.
int printServiceStatus(const ServiceCommandStreams& streams, bool json);
int startServices(const ServiceCommandStreams& streams, const std::vector<Service>& rows,
                  bool named, std::chrono::milliseconds timeout);
int stopServices(const ServiceCommandStreams& streams, const std::vector<Service>& rows, bool named,
                 std::chrono::milliseconds timeout);
int restartServices(const ServiceCommandStreams& streams, const std::vector<Service>& rows,
                    bool named, std::chrono::milliseconds timeout);
