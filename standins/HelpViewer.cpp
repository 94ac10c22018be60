// Stand-in help program: shows the page it is opened at ("index.html?<topic>.html") among the
// topics of the help index; without a page, the index itself.
#include <QApplication>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {
struct Topic {
  const char* page;
  const char* title;
};

// The pages the control center's Help buttons open, in the order of its windows.
constexpr Topic kTopics[] = {
    {"Overview", "Overview"},
    {"Ringlark-5-Server", "Ringlark 5 Server"},
    {"AutoUpdate", "AutoUpdate"},
    {"Caller-ID", "Caller ID Service"},
    {"Courierbay", "Courierbay"},
    {"Notification-Service", "Notification Service"},
    {"Service-Monitor", "Service Monitor"},
    {"Server-Settings2", "Server Settings"},
    {"Support-Use-Only", "Support Use Only"},
    {"I_O-Buffering", "Performance Boost"},
    {"Scan-IP-Addresses", "Scan IP Addresses"},
    {"AutoUpdateSettings", "AutoUpdate Settings"},
    {"ServiceMonitorSettings", "Service Monitor Settings"},
    {"Notification-Service-Settings", "Notification Service Settings"},
    {"Settings", "Control Center Settings"},
    {"Sessions", "Server Sessions"},
    {"Message-Queue", "Courierbay Message Queue"},
    {"Courierbay-Settings", "Courierbay Settings"},
    {"Message_Templates", "Message Templates"},
};

// The topic of "index.html?<topic>.html"; empty for the index.
QString requestedTopic(const QStringList& arguments) {
  static const QRegularExpression page(QStringLiteral("^index\\.html\\?(.+)\\.html$"));
  const QRegularExpressionMatch match = page.match(arguments.value(1));
  return match.hasMatch() ? match.captured(1) : QString();
}

QString pageText(const QString& topic) {
  QString shown = topic.isEmpty() ? QStringLiteral("Contents") : topic;
  QString list;
  for (const Topic& entry : kTopics) {
    const QString title = QString::fromLatin1(entry.title);
    const bool current = topic == QLatin1String(entry.page);
    if (current) shown = title;
    list += QStringLiteral("<li>%1</li>").arg(current ? "<b>" + title + "</b>" : title);
  }
  return QStringLiteral("<h2>%1</h2><p>Page: %2</p><h3>Contents</h3><ul>%3</ul>")
      .arg(shown.toHtmlEscaped(),
           (topic.isEmpty() ? QStringLiteral("index") : topic).toHtmlEscaped(), list);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString topic = requestedTopic(QApplication::arguments());
  QTextBrowser view;
  view.setWindowTitle(QStringLiteral(HELP_TITLE));
  view.setHtml(pageText(topic));
  view.resize(640, 520);
  view.show();
  return app.exec();
}
