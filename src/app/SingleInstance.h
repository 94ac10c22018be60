#pragma once
// One control center window per user session: the first start owns the session's mutex and
// listens; a later start asks it to show its window, and ends. Command lines run beside it. The
// names carry the user's SID, and a name another user made is reported, never taken for this
// user's running window.
#include <QLocalServer>
#include <QObject>

#include "platform/WindowsHost.h"

class QLocalSocket;

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QObject* parent = nullptr);

  // Claimed: the first instance of the session, which then listens for later starts.
  // HeldByThisUser: this user's window runs. HeldByAnotherUser: another user made the mutex or
  // the channel of this user's name, which is then neither used nor removed.
  platform::InstanceClaim claim();
  // What the user reads when another user holds the name.
  QString heldByAnotherUserText() const;
  // From a later start: asks the first instance to show its window. False when it did not
  // answer that it did within a few seconds.
  bool activateFirst();

 signals:
  // A later start asked for the window.
  void activationRequested();

 private:
  void readRequest(QLocalSocket* socket);

  QString m_name;  // of the mutex and of the channel
  QLocalServer m_server;
};
