#pragma once
// Reads rows on a thread of its own and hands them to the user-interface thread in batches: the
// server sends the first row only when it has gathered them all, and a long result takes a while
// to arrive, so the window stays responsive and shows rows as they come. The thread connects a
// session of its own, reads it and closes it: a connection belongs to the thread that made it.
#include <QElapsedTimer>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "database/DatabaseSession.h"

class QThread;
class ConnectionBreaker;

class RowLoader : public QObject {
 public:
  // Null error: every row arrived. A failed connect comes as DatabaseConnectError.
  using Done = std::function<void(std::exception_ptr error)>;
  template <class Row>
  using BatchArrived = std::function<void(const std::vector<Row>&)>;

  // Rows of a Reader: made on the thread with a copy of the settings (those a prepareConnect
  // applied) and the breaker, its read(Row&) false after the last row. Both callbacks run on the
  // thread that starts the load, from its event loop, and never after the loader is gone.
  template <class Reader, class Row>
  static std::unique_ptr<RowLoader> start(const ConnectionSettings& settings,
                                          BatchArrived<Row> batchArrived, Done done);

  // Gives up the rows not read yet and breaks the connection. Never waits for the server: a thread
  // still connecting ends by itself within the connect's limit, and the program waits for it
  // before it ends.
  ~RowLoader() override;

 protected:
  void customEvent(QEvent* event) override;

 private:
  struct Shared;

  // What the reading thread sees of the loader.
  class Feed {
   public:
    explicit Feed(Shared& shared) : m_shared(shared) {}
    bool cancelled() const;
    ConnectionBreaker& breaker();
    // Room for one batch on its way to the window: at once or not (false), or waited for (false
    // only when the loader is given up).
    bool room(bool wait);
    // Hands a batch over once room was taken; the room is free again once the window took it.
    void handOver(std::function<void()> call);

   private:
    Shared& m_shared;
  };
  using Read = std::function<void(Feed&)>;

  // Rows gather while the window adds the previous batch; a batch goes after about this long, or
  // waits for the window when it has grown to the most the window adds between two events.
  static constexpr qint64 kBatchMilliseconds = 20;
  static constexpr std::size_t kLargestBatch = 2000;

  RowLoader(Read read, Done done);
  static void run(const std::shared_ptr<Shared>& shared, const Read& read);

  template <class Reader, class Row>
  static void readBatches(Feed& feed, const ConnectionSettings& settings,
                          const BatchArrived<Row>& batchArrived);

  Done m_done;
  std::shared_ptr<Shared> m_shared;
  QThread* m_thread = nullptr;
};

template <class Reader, class Row>
std::unique_ptr<RowLoader> RowLoader::start(const ConnectionSettings& settings,
                                            BatchArrived<Row> batchArrived, Done done) {
  Read read = [settings, batchArrived = std::move(batchArrived)](Feed& feed) {
    readBatches<Reader, Row>(feed, settings, batchArrived);
  };
  return std::unique_ptr<RowLoader>(new RowLoader(std::move(read), std::move(done)));
}

template <class Reader, class Row>
void RowLoader::readBatches(Feed& feed, const ConnectionSettings& settings,
                            const BatchArrived<Row>& batchArrived) {
  Reader reader(settings, feed.breaker());
  std::vector<Row> batch;
  const auto handOver = [&] {
    auto rows = std::make_shared<const std::vector<Row>>(std::move(batch));
    batch = {};
    feed.handOver([batchArrived, rows] { batchArrived(*rows); });
  };
  QElapsedTimer clock;
  clock.start();
  for (Row row; !feed.cancelled() && reader.read(row);) {
    batch.push_back(std::move(row));
    const bool full = batch.size() >= kLargestBatch;
    if ((full || clock.elapsed() >= kBatchMilliseconds) && feed.room(full)) {
      handOver();
      clock.restart();
    }
  }
  if (!batch.empty() && feed.room(true)) handOver();
}
