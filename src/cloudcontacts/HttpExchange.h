#pragma once
// The requests of the cloud contacts components, waited for in place: the dialog blocks while a
// service answers, as the product's components did, but keeps painting.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// A request that has not moved for this long is given up (no answer).
inline constexpr int kTransferTimeoutMs = 30000;

// A status that says the access token or grant was not accepted.
inline bool isRefusal(int status) {
  return status == 400 || status == 401 || status == 403;
}

struct HttpAnswer {
  int status = 0;  // the HTTP status; 0 when no answer came
  QByteArray body;
  QString errorText;  // why no answer came

  bool succeeded() const { return status >= 200 && status < 300; }
  bool refused() const { return isRefusal(status); }
  QJsonObject json() const;
  // What the service said about an error (an OAuth error and its description, or a message).
  QString serviceError() const;
};

// Gives a network access manager of the components the timeout above.
void prepareNetwork(QNetworkAccessManager& network);

// Waits for the reply and deletes it later. User input is held back meanwhile.
HttpAnswer awaitAnswer(QNetworkReply* reply);
// The same for a reply already finished.
HttpAnswer answerOf(QNetworkReply* reply);
