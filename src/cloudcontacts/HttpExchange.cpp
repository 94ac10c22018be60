#include "cloudcontacts/HttpExchange.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

QJsonObject HttpAnswer::Json() const {
  return QJsonDocument::fromJson(Body).object();
}

QString HttpAnswer::ServiceError() const {
  const QJsonObject json = Json();
  const QJsonValue error = json.value(QStringLiteral("error"));
  if (error.isObject()) return error.toObject().value(QStringLiteral("message")).toString();
  const QString description = json.value(QStringLiteral("error_description")).toString();
  if (error.isString() && !description.isEmpty())
    return error.toString() + QStringLiteral(": ") + description;
  return error.toString();
}

void PrepareNetwork(QNetworkAccessManager& network) {
  network.setTransferTimeout(kTransferTimeoutMs);
}

HttpAnswer AnswerOf(QNetworkReply* reply) {
  HttpAnswer answer;
  answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.Body = reply->peek(reply->bytesAvailable());
  if (answer.Status == 0) answer.ErrorText = reply->errorString();
  return answer;
}

HttpAnswer AwaitAnswer(QNetworkReply* reply) {
  if (!reply->isFinished()) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  HttpAnswer answer = AnswerOf(reply);
  reply->deleteLater();
  return answer;
}
