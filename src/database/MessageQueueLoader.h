#pragma once
// Reads the Courierbay queue on a thread of its own and hands the rows to the user-interface
// thread in batches: the server sends the first row only when it has gathered them all, and a
// long queue takes a while to arrive, so the window stays responsive and shows rows as they come.
// The session is left to the loader from start to done; the window touches it only after.
#include <QObject>
#include <QSemaphore>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "database/MessageQueue.h"

class QThread;

class TMessageQueueLoader : public QObject {
 public:
  using BatchArrived = std::function<void(const std::vector<TMessageQueue>&)>;
  using Done = std::function<void(std::exception_ptr error)>;  // null error: every row arrived

  // Both callbacks run on the thread that creates the loader, from its event loop.
  TMessageQueueLoader(std::unique_ptr<TMessageQueueReader> reader, BatchArrived batchArrived,
                      Done done);
  ~TMessageQueueLoader() override;  // gives up the rows not read yet and waits for the thread

 private:
  void Run();
  bool Deliver(std::vector<TMessageQueue>& batch, bool waitForRoom);

  std::unique_ptr<TMessageQueueReader> FReader;
  BatchArrived FBatchArrived;
  Done FDone;
  std::atomic<bool> FCancelled{false};
  QSemaphore FRoom{1};  // one batch at a time on its way to the window
  QThread* FThread = nullptr;
};
