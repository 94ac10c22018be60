#include "database/MessageQueueLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "database/DatabaseSession.h"
#include "database/MessageQueueBreaker.h"

namespace {

// Rows gather while the window adds the previous batch; a batch goes after about this long, or
// waits for the window when it has grown to the most the window adds between two events.
constexpr qint64 kBatchMilliseconds = 20;
constexpr std::size_t kLargestBatch = 2000;

// How long a loader that is given up waits for its thread: enough for one that reads or waits for
// the window, which ends at once; a thread still connecting is left to end by itself.
constexpr int kEndingMilliseconds = 200;

// Threads of loads given up while they still connected. Each is deleted when it ends; the program
// waits for the rest as it ends, so that none runs on while the program takes itself down.
std::mutex gLeftLock;
std::vector<QThread*> gLeft;

bool forget(QThread* thread) {
  const std::lock_guard guard(gLeftLock);
  const auto found = std::find(gLeft.begin(), gLeft.end(), thread);
  if (found == gLeft.end()) return false;
  gLeft.erase(found);
  return true;
}

void waitForThreadsLeft() {
  std::vector<QThread*> threads;
  {
    const std::lock_guard guard(gLeftLock);
    threads.swap(gLeft);
  }
  for (QThread* thread : threads) {
    thread->wait();
    delete thread;
  }
}

void leaveRunning(QThread* thread) {
  static const bool waitsAtExit = (qAddPostRoutine(waitForThreadsLeft), true);
  Q_UNUSED(waitsAtExit);
  {
    const std::lock_guard guard(gLeftLock);
    gLeft.push_back(thread);
  }
  QObject::connect(thread, &QThread::finished, thread, [thread] {
    if (forget(thread)) thread->deleteLater();
  });
  if (thread->isFinished() && forget(thread)) thread->deleteLater();
}

}  // namespace

// What the loader and its thread share; it lives as long as either.
struct MessageQueueLoader::Shared {
  // Calls the loader on its own thread, unless it is gone. The call waits here, under this lock,
  // and an event with nothing in it wakes the loader: the hand-over is one of the standard
  // library's, which a race detector sees (Qt's own queue is built without one).
  void post(std::function<void()> call) {
    const std::lock_guard guard(lock);
    if (!loader) return;
    posted.push_back(std::move(call));
    QCoreApplication::postEvent(loader, new QEvent(QEvent::User));
  }

  // On the loader's thread: the oldest call, or nothing.
  std::function<void()> takePosted() {
    const std::lock_guard guard(lock);
    if (posted.empty()) return {};
    std::function<void()> call = std::move(posted.front());
    posted.pop_front();
    return call;
  }

  std::mutex lock;
  MessageQueueLoader* loader = nullptr;  // null once the loader is gone
  std::deque<std::function<void()>> posted;
  std::atomic<bool> cancelled{false};
  QSemaphore room{1};  // one batch at a time on its way to the window
  ConnectionBreaker breaker;
};

MessageQueueLoader::MessageQueueLoader(const ConnectionSettings& settings,
                                       BatchArrived batchArrived, Done done)
    : m_batchArrived(std::move(batchArrived)),
      m_done(std::move(done)),
      m_shared(std::make_shared<Shared>()) {
  m_shared->loader = this;
  m_thread = QThread::create(&MessageQueueLoader::run, m_shared, settings);
  m_thread->start();
}

MessageQueueLoader::~MessageQueueLoader() {
  std::deque<std::function<void()>> untaken;  // they hold the shared part: freed outside its lock
  {
    const std::lock_guard guard(m_shared->lock);
    m_shared->loader = nullptr;
    untaken.swap(m_shared->posted);
  }
  m_shared->cancelled = true;
  m_shared->breaker.breakConnection();
  if (m_thread->wait(QDeadlineTimer(kEndingMilliseconds)))
    delete m_thread;
  else
    leaveRunning(m_thread);
}

// One event for each call posted; the event itself carries nothing.
void MessageQueueLoader::customEvent(QEvent*) {
  if (const std::function<void()> call = m_shared->takePosted()) call();
}

void MessageQueueLoader::run(const std::shared_ptr<Shared>& shared,
                             const ConnectionSettings& settings) {
  std::exception_ptr error;
  try {
    MessageQueueReader reader(settings, shared->breaker);
    std::vector<QueuedMessage> batch;
    QElapsedTimer clock;
    clock.start();
    for (QueuedMessage message; !shared->cancelled && reader.read(message);) {
      batch.push_back(std::move(message));
      if (batch.size() >= kLargestBatch || clock.elapsed() >= kBatchMilliseconds) {
        if (deliver(*shared, batch, batch.size() >= kLargestBatch)) clock.restart();
      }
    }
    deliver(*shared, batch, true);
  } catch (...) {
    error = std::current_exception();
  }
  // The session is closed by now: the window hears of the end after the connection's end.
  // A copy: the window may let the loader go from within it.
  shared->post([shared, error] {
    const Done done = shared->loader->m_done;
    done(error);
  });
}

// Sends the batch when the window has added the previous one; false when it is kept to grow.
bool MessageQueueLoader::deliver(Shared& shared, std::vector<QueuedMessage>& batch,
                                 bool waitForRoom) {
  if (batch.empty()) return true;
  if (!waitForRoom && !shared.room.tryAcquire()) return false;
  while (waitForRoom && !shared.room.tryAcquire(1, 10))
    if (shared.cancelled) return false;
  auto rows = std::make_shared<const std::vector<QueuedMessage>>(std::move(batch));
  batch = {};
  shared.post([&shared, rows] {
    shared.loader->m_batchArrived(*rows);
    shared.room.release();
  });
  return true;
}
