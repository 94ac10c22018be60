#pragma once
// One control center window per user session: the first start owns the session's mutex and
// listens; a later start asks it to show its window, and ends. Command lines run beside it.
#include <QLocalServer>
#include <QObject>

class QLocalSocket;

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QObject* parent = nullptr);

  // True for the first instance of the session, which then listens for later starts.
  bool claim();
  // From a later start: asks the first instance to show its window. False when it did not
  // answer within a few seconds.
  bool activateFirst();

 signals:
  // A later start asked for the window.
  void activationRequested();

 private:
  void readRequest(QLocalSocket* socket);

  QString m_channel;
  QLocalServer m_server;
};
