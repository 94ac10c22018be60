// The contact listings of the services: one request a page, read by the paths of the service's
// listing row.
#include <QJsonArray>
#include <QSet>
#include <QUrlQuery>
#include <optional>

#include "cloudcontacts/CloudContacts.h"
#include "cloudcontacts/CloudContactsError.h"

namespace {

const QString kPageToken = QStringLiteral("pageToken");

QJsonValue at(QJsonValue value, const QString& path) {
  for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
    bool isIndex = false;
    const int index = part.toInt(&isIndex);
    value = isIndex ? value.toArray().at(index) : value.toObject().value(part);
  }
  return value;
}

QString textAt(const QJsonValue& value, const QString& path) {
  return path.isEmpty() ? QString() : at(value, path).toString();
}

// Percent-encoded here: the query keeps it so, and a '+' in it would otherwise read as a space.
QUrl withQueryItem(QUrl address, const QString& name, const QString& value) {
  QUrlQuery query(address);
  query.removeAllQueryItems(name);
  query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  address.setQuery(query);
  return address;
}

bool sameServer(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

}  // namespace

std::vector<Contact> CloudContacts::getContacts() {
  return listContacts(m_service.contactsUrl, false);
}

std::vector<Contact> CloudContacts::getContacts(int first, int count) {
  const ContactsListing& listing = m_service.listing;
  QUrl address = m_service.contactsUrl;
  if (!listing.pageSizeParameter.isEmpty())
    address = withQueryItem(address, listing.pageSizeParameter, QString::number(count));
  if (!listing.pageStartParameter.isEmpty())
    address = withQueryItem(address, listing.pageStartParameter, QString::number(first));
  std::vector<Contact> contacts = listContacts(address, true);
  if (contacts.size() > std::size_t(count)) contacts.resize(std::size_t(count));
  return contacts;
}

std::vector<Contact> CloudContacts::listContacts(QUrl address, bool onePage) {
  const ContactsListing& listing = m_service.listing;
  const QString purpose = QStringLiteral("the list of contacts");
  std::vector<Contact> contacts;
  QSet<QUrl> visited;
  for (;;) {
    visited.insert(address);
    const HttpAnswer answer = get(address, purpose);
    if (!answer.succeeded()) raiseRefused(answer, purpose);
    const QJsonObject page = answer.json();
    for (const QJsonValue item : at(page, listing.items).toArray())
      contacts.push_back({textAt(item, listing.firstName), textAt(item, listing.lastName)});
    if (onePage) break;
    const std::optional<QUrl> next = nextPage(page, address);
    if (!next || visited.contains(*next)) break;
    address = *next;
  }
  return contacts;
}

std::optional<QUrl> CloudContacts::nextPage(const QJsonObject& page, const QUrl& current) const {
  const ContactsListing& listing = m_service.listing;
  const QString token = textAt(page, listing.nextPageToken);
  if (!token.isEmpty()) return withQueryItem(current, kPageToken, token);
  const QString link = textAt(page, listing.nextPageLink);
  if (link.isEmpty()) return std::nullopt;
  const QUrl next = current.resolved(QUrl(link));
  // The access token goes only to the service's own server.
  if (!sameServer(next, m_service.contactsUrl)) {
    throw CloudContactsError(
        QStringLiteral("%1 named a next page of contacts on another server (%2).")
            .arg(m_service.name, next.host()));
  }
  return next;
}
