#pragma once
// What the command line does to the services: report their states, start, stop and restart them,
// waiting until each has settled. Texts go to standard output, errors to standard error.
#include <QTextStream>
#include <chrono>
#include <vector>

struct ServiceCommandStreams {
  QTextStream& out;
  QTextStream& err;
};

// The rows the command line knows: the dashboard's shown rows (catalogue indexes).
const std::vector<int>& CommandLineRows();

// Each returns a CommandLineExit code. named: one service was named (not "all"), so a service that
// is not installed is an error rather than passed over.
int PrintServiceStatus(const ServiceCommandStreams& streams, bool json);
int StartServices(const ServiceCommandStreams& streams, const std::vector<int>& rows, bool named,
                  std::chrono::milliseconds timeout);
int StopServices(const ServiceCommandStreams& streams, const std::vector<int>& rows, bool named,
                 std::chrono::milliseconds timeout);
int RestartServices(const ServiceCommandStreams& streams, const std::vector<int>& rows, bool named,
                    std::chrono::milliseconds timeout);
