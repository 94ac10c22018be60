#pragma once
// One statement of the server interface, run on a session of its own on the thread that makes
// it: a reader of no rows for a RowLoader, so that a window stays responsive while the server is
// connected and answers. The statement runs when the reader is made.
#include <memory>
#include <utility>
#include <vector>

#include "database/ResultReader.h"
#include "database/RowLoader.h"
#include "database/ServerInterface.h"

struct NoRow {};

template <const ServerCall& (*statement)()>
class StatementRun {
 public:
  // Raises DatabaseConnectError when the connect fails, DatabaseError when the server refuses.
  StatementRun(const ConnectionSettings& settings, ConnectionBreaker& breaker)
      : m_result(settings, breaker, statement(), true) {}

  bool read(NoRow&) { return false; }

 private:
  ResultReader m_result;
};

// Starts the statement; done as a RowLoader's.
template <const ServerCall& (*statement)()>
std::unique_ptr<RowLoader> startStatementRun(const ConnectionSettings& settings,
                                             RowLoader::Done done) {
  return RowLoader::start<StatementRun<statement>, NoRow>(
      settings, [](const std::vector<NoRow>&) {}, std::move(done));
}
