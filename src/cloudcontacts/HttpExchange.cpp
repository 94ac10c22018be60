#include "cloudcontacts/HttpExchange.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

QJsonObject HttpAnswer::json() const {
  return QJsonDocument::fromJson(body).object();
}

QString HttpAnswer::serviceError() const {
  const QJsonObject body = json();
  const QJsonValue error = body.value(QStringLiteral("error"));
  if (error.isObject()) return error.toObject().value(QStringLiteral("message")).toString();
  const QString description = body.value(QStringLiteral("error_description")).toString();
  if (error.isString() && !description.isEmpty())
    return error.toString() + QStringLiteral(": ") + description;
  return error.toString();
}

void prepareNetwork(QNetworkAccessManager& network) {
  network.setTransferTimeout(kTransferTimeoutMs);
}

HttpAnswer answerOf(QNetworkReply* reply) {
  HttpAnswer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.body = reply->peek(reply->bytesAvailable());
  if (answer.status == 0) answer.errorText = reply->errorString();
  return answer;
}

HttpAnswer awaitAnswer(QNetworkReply* reply) {
  if (!reply->isFinished()) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  HttpAnswer answer = answerOf(reply);
  reply->deleteLater();
  return answer;
}
