#include "database/MessageQueueBreaker.h"

#include "database/SessionSocket.h"

void TConnectionBreaker::Arm(const TDatabaseSession& session) {
  const std::lock_guard guard(FLock);
  FSocket = SessionSocket(session);
  if (FBroken && FSocket >= 0) ShutDownSocket(FSocket);
}

void TConnectionBreaker::Disarm() {
  const std::lock_guard guard(FLock);
  FSocket = -1;
}

void TConnectionBreaker::Break() {
  const std::lock_guard guard(FLock);
  FBroken = true;
  if (FSocket >= 0) ShutDownSocket(FSocket);
}
