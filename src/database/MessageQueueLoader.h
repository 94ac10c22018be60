#pragma once
// Reads the Courierbay queue on a thread of its own and hands the rows to the user-interface
// thread in batches: the server sends the first row only when it has gathered them all, and a
// long queue takes a while to arrive, so the window stays responsive and shows rows as they come.
// The thread connects a session of its own, reads it and closes it: a connection belongs to the
// thread that made it.
#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "database/MessageQueue.h"

class QThread;

class MessageQueueLoader : public QObject {
 public:
  using BatchArrived = std::function<void(const std::vector<QueuedMessage>&)>;
  // Null error: every row arrived. A failed connect comes as DatabaseConnectError.
  using Done = std::function<void(std::exception_ptr error)>;

  // The settings are those a prepareConnect applied. Both callbacks run on the thread that
  // creates the loader, from its event loop, and never after the loader is gone.
  MessageQueueLoader(const ConnectionSettings& settings, BatchArrived batchArrived, Done done);
  // Gives up the rows not read yet and breaks the connection. Never waits for the server: a thread
  // still connecting ends by itself within the connect's limit, and the program waits for it
  // before it ends.
  ~MessageQueueLoader() override;

 protected:
  void customEvent(QEvent* event) override;

 private:
  struct Shared;
  static void run(const std::shared_ptr<Shared>& shared, const ConnectionSettings& settings);
  static bool deliver(Shared& shared, std::vector<QueuedMessage>& batch, bool waitForRoom);

  BatchArrived m_batchArrived;
  Done m_done;
  std::shared_ptr<Shared> m_shared;
  QThread* m_thread = nullptr;
};
