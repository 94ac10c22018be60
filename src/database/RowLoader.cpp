#include "database/RowLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

#include "database/MessageQueueBreaker.h"

namespace {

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
struct RowLoader::Shared {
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
  RowLoader* loader = nullptr;  // null once the loader is gone
  std::deque<std::function<void()>> posted;
  std::atomic<bool> cancelled{false};
  QSemaphore room{1};  // one batch at a time on its way to the window
  ConnectionBreaker breaker;
};

bool RowLoader::Feed::cancelled() const {
  return m_shared.cancelled;
}

ConnectionBreaker& RowLoader::Feed::breaker() {
  return m_shared.breaker;
}

bool RowLoader::Feed::room(bool wait) {
  if (!wait) return m_shared.room.tryAcquire();
  while (!m_shared.room.tryAcquire(1, 10))
    if (m_shared.cancelled) return false;
  return true;
}

void RowLoader::Feed::handOver(std::function<void()> call) {
  Shared& shared = m_shared;
  shared.post([&shared, call = std::move(call)] {
    call();
    shared.room.release();
  });
}

RowLoader::RowLoader(Read read, Done done)
    : m_done(std::move(done)), m_shared(std::make_shared<Shared>()) {
  m_shared->loader = this;
  m_thread = QThread::create(&RowLoader::run, m_shared, std::move(read));
  m_thread->start();
}

RowLoader::~RowLoader() {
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
void RowLoader::customEvent(QEvent*) {
  if (const std::function<void()> call = m_shared->takePosted()) call();
}

void RowLoader::run(const std::shared_ptr<Shared>& shared, const Read& read) {
  std::exception_ptr error;
  try {
    Feed feed(*shared);
    read(feed);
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
