// What a screen reader finds: the accessibility tree of every window (the dashboard's, the
// database windows, the template editors), each control in it with a name and, where it shows
// text, a value that reads it; and the values of the version numbers and a time picker's time.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimeEdit>
#include <QtTest>

#include "app/RecoveryDialog.h"
#include "app/ServiceTable.h"
#include "courierbay/CourierbayQueueDialog.h"
#include "courierbay/CourierbaySettingsDialog.h"
#include "courierbay/EmailTemplateEditorDialog.h"
#include "courierbay/PushoverTemplateEditorDialog.h"
#include "courierbay/SMSTemplateEditorDialog.h"
#include "database/ProductDatabase.h"
#include "diagnostics/SQLPerformanceLogDialog.h"
#include "diagnostics/ServerPortsDialog.h"
#include "diagnostics/ServerSessionsDialog.h"
#include "support/DashboardFixture.h"
#include "support/DialogCatalogue.h"
#include "support/ModalAnswerer.h"

namespace {
// Roles a user acts on or reads a value from: each must be named.
bool isControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::Graphic:
      return true;
    default:
      return false;
  }
}

// The text a control shows, which its value must read.
QString shownText(const QObject* object) {
  if (auto* edit = qobject_cast<const QLineEdit*>(object)) return edit->displayText();
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(object)) return spin->text();
  if (auto* combo = qobject_cast<const QComboBox*>(object)) return combo->currentText();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(object)) return memo->toPlainText();
  if (auto* memo = qobject_cast<const QTextEdit*>(object)) return memo->toPlainText();
  return {};
}

// A control without a name, two named alike in one window, or one that shows a text its value
// does not read, as "where: role".
void walk(QAccessibleInterface* node, const QString& where, QStringList& unnamed,
          QHash<QString, QString>& names) {
  if (!node || node->state().invisible) return;
  const QString name = node->text(QAccessible::Name).trimmed();
  QObject* object = node->object();
  const QString id = object && !object->objectName().isEmpty()
                         ? object->objectName()
                         : QString::number(int(node->role()), 16);
  const bool header = node->role() == QAccessible::ColumnHeader ||
                      node->role() == QAccessible::RowHeader || node->role() == QAccessible::Cell;
  if (isControl(node->role()) && !header) {
    if (name.isEmpty())
      unnamed << QStringLiteral("%1: %2 (role %3)").arg(where, id).arg(int(node->role()), 0, 16);
    const QString shown = shownText(object).trimmed();
    const QString value = node->role() == QAccessible::EditableText
                              ? node->textInterface() ? node->textInterface()->text(0, 1 << 20)
                                                      : node->text(QAccessible::Value)
                              : node->text(QAccessible::Value);
    if (!shown.isEmpty() && value.trimmed().isEmpty())
      unnamed << QStringLiteral("%1: %2 shows \"%3\" but reads no value").arg(where, id, shown);
    else if (node->role() == QAccessible::SpinBox || node->role() == QAccessible::EditableText) {
      const QString key = QStringLiteral("%1|%2").arg(where, name);
      if (names.contains(key) && names[key] != id)
        unnamed << QStringLiteral("%1: %2 and %3 share the name \"%4\"")
                       .arg(where, names[key], id, name);
      names[key] = id;
    }
  }
  if (node->role() == QAccessible::Table || node->role() == QAccessible::List) return;  // rows
  for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), where, unnamed, names);
}

QStringList unnamedIn(QWidget& window, const QString& where) {
  QStringList unnamed;
  QHash<QString, QString> names;
  walk(QAccessible::queryAccessibleInterface(&window), where, unnamed, names);
  return unnamed;
}
}  // namespace

class Accessibility : public QObject {
  Q_OBJECT
 private slots:
  void everyControlOfEveryWindowHasAName();
  void versionLabelsAndTimePickersReadTheirValues();
};

void Accessibility::everyControlOfEveryWindowHasAName() {
  TestMachine machine;
  registerService(machine, "Ringlark 5 Server", "C:\\Ringlark5Server\\Ringlark5Server.exe", true);
  ProductDatabase dataModule;  // the database windows ask it, and find no database
  ModalAnswerer answerer;
  QStringList unnamed;
  {
    MainWindow window;
    window.show();
    pollOnce(window);
    for (int page = 0; page <= int(kServices.size()); ++page) {
      window.showPage(page);
      unnamed << unnamedIn(window, QStringLiteral("Main window page %1").arg(page));
    }
  }
  std::vector<CentredDialog> windows = centredOnMainDialogs();
  windows.push_back({"Server Settings", [&] { return placed<ServerSettingsDialog>(dataModule); }});
  windows.push_back(
      {"Recovery", [] { return placed<RecoveryDialog>(Service::Server, QString(), QString()); }});
  // The database windows, which say in a box that there is no database; their controls stay.
  windows.push_back({"Contacts Sync Settings", make<ContactsSyncSettingsDialog>});
  windows.push_back(
      {"Courierbay Message Queue", [&] { return placed<CourierbayQueueDialog>(dataModule); }});
  windows.push_back(
      {"Courierbay Settings", [&] { return placed<CourierbaySettingsDialog>(dataModule); }});
  windows.push_back({"Server Sessions", [&] { return placed<ServerSessionsDialog>(dataModule); }});
  windows.push_back({"Server Ports", make<ServerPortsDialog>});
  windows.push_back(
      {"SQL Performance Log", [] { return placed<SQLPerformanceLogDialog>("127.0.0.1"); }});
  using Factory = std::unique_ptr<TemplateEditorDialog> (*)(QWidget*, const QString&, int);
  const std::pair<const char*, Factory> editors[] = {
      {"Email template editor", &EmailTemplateEditorDialog::createEx},
      {"SMS template editor", &SMSTemplateEditorDialog::createEx},
      {"Pushover template editor", &PushoverTemplateEditorDialog::createEx}};
  for (const auto& [name, create] : editors)
    windows.push_back({name, [create = create] { return create(nullptr, QString(), 0); }});
  for (const CentredDialog& entry : windows) {
    std::unique_ptr<QWidget> window = entry.make();
    window->show();
    QTest::qWait(50);  // a window that connects once painted has tried, and said so
    unnamed << unnamedIn(*window, QString::fromLatin1(entry.name));
  }
  for (const QString& control : unnamed) qWarning("unnamed: %s", qPrintable(control));
  QCOMPARE(unnamed.size(), 0);
}

void Accessibility::versionLabelsAndTimePickersReadTheirValues() {
  TestMachine machine;
  registerService(machine, "Ringlark 5 Server", "C:\\Ringlark5Server\\Ringlark5Server.exe", true);
  {
    MainWindow window;
    window.show();
    pollOnce(window);
    QAccessibleInterface* version =
        QAccessible::queryAccessibleInterface(child<QLabel>(window, "lblServerVersion"));
    QCOMPARE(version->text(QAccessible::Name), QString("Ringlark 5 Server version 5.2.31"));
  }
  for (const char* dialog : {"Auto Update Settings", "Service Monitor Settings"}) {
    for (const CentredDialog& entry : centredOnMainDialogs()) {
      if (QLatin1String(entry.name) != QLatin1String(dialog)) continue;
      std::unique_ptr<QWidget> window = entry.make();
      window->show();
      auto* picker = window->findChild<QTimeEdit*>();
      QVERIFY(picker);
      QAccessibleInterface* node = QAccessible::queryAccessibleInterface(picker);
      QVERIFY2(!node->text(QAccessible::Name).isEmpty(), dialog);
      QCOMPARE(node->text(QAccessible::Value), picker->text());
      // A time is no number: no value interface saying 0.0.
      if (QAccessibleValueInterface* value = node->valueInterface())
        QVERIFY2(value->currentValue().toDouble() != 0.0 || picker->time() == QTime(0, 0), dialog);
    }
  }
}

QTEST_MAIN(Accessibility)
#include "test_accessibility.moc"
