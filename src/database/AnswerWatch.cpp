#include "database/AnswerWatch.h"

#include "database/SessionSocket.h"

TAnswerWatch::~TAnswerWatch() {
  {
    const std::lock_guard guard(FLock);
    FEnding = true;
  }
  FChanged.notify_one();
  if (FThread.joinable()) FThread.join();
}

void TAnswerWatch::Begin(qintptr socket, std::chrono::milliseconds limit) {
  {
    const std::lock_guard guard(FLock);
    FSocket = socket;
    FDeadline = Clock::now() + limit;
    FExpired = false;
    if (!FThread.joinable()) FThread = std::thread(&TAnswerWatch::Watch, this);
  }
  FChanged.notify_one();
}

bool TAnswerWatch::End() {
  const std::lock_guard guard(FLock);
  FDeadline.reset();
  return FExpired;
}

void TAnswerWatch::Watch() {
  std::unique_lock guard(FLock);
  while (!FEnding) {
    if (!FDeadline) {
      FChanged.wait(guard);
    } else if (FChanged.wait_until(guard, *FDeadline) == std::cv_status::timeout && FDeadline &&
               Clock::now() >= *FDeadline) {
      FExpired = true;
      FDeadline.reset();
      if (FSocket >= 0) ShutDownSocket(FSocket);
    }
  }
}
