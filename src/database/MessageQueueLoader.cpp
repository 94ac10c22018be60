#include "database/MessageQueueLoader.h"

#include <QElapsedTimer>
#include <QThread>

namespace {
// Rows gather while the window adds the previous batch; a batch goes after about this long, or
// waits for the window when it has grown to the most the window adds between two events.
constexpr qint64 kBatchMilliseconds = 20;
constexpr std::size_t kLargestBatch = 2000;
}  // namespace

TMessageQueueLoader::TMessageQueueLoader(std::unique_ptr<TMessageQueueReader> reader,
                                         BatchArrived batchArrived, Done done)
    : FReader(std::move(reader)), FBatchArrived(std::move(batchArrived)), FDone(std::move(done)) {
  FThread = QThread::create([this] { Run(); });
  FThread->start();
}

TMessageQueueLoader::~TMessageQueueLoader() {
  FCancelled = true;
  FThread->wait();
  delete FThread;
}

void TMessageQueueLoader::Run() {
  std::exception_ptr error;
  try {
    std::vector<TMessageQueue> batch;
    QElapsedTimer clock;
    clock.start();
    for (TMessageQueue message; !FCancelled && FReader->Read(message);) {
      batch.push_back(std::move(message));
      if (batch.size() >= kLargestBatch || clock.elapsed() >= kBatchMilliseconds) {
        if (Deliver(batch, batch.size() >= kLargestBatch)) clock.restart();
      }
    }
    Deliver(batch, true);
  } catch (...) {
    error = std::current_exception();
  }
  FReader.reset();  // on this thread, which used it last
  QMetaObject::invokeMethod(
      this, [this, error] { FDone(error); }, Qt::QueuedConnection);
}

// Sends the batch when the window has added the previous one; false when it is kept to grow.
bool TMessageQueueLoader::Deliver(std::vector<TMessageQueue>& batch, bool waitForRoom) {
  if (batch.empty()) return true;
  if (!waitForRoom && !FRoom.tryAcquire()) return false;
  while (waitForRoom && !FRoom.tryAcquire(1, 10))
    if (FCancelled) return false;
  auto rows = std::make_shared<const std::vector<TMessageQueue>>(std::move(batch));
  batch = {};
  QMetaObject::invokeMethod(
      this,
      [this, rows] {
        FBatchArrived(*rows);
        FRoom.release();
      },
      Qt::QueuedConnection);
  return true;
}
