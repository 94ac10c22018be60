// What a screen reader finds: the accessibility tree of every window, each control in it with a
// name, and the values it reads (the version numbers, a time picker's time).
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTimeEdit>
#include <QtTest>

#include "app/RecoveryDialog.h"
#include "app/ServiceTable.h"
#include "database/ProductDatabase.h"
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

// A control without a name, or two named alike in one window, as "where: role".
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
  ProductDatabase dataModule;  // Server Settings asks it, and finds no database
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
  for (const CentredDialog& entry : windows) {
    std::unique_ptr<QWidget> window = entry.make();
    window->show();
    QCoreApplication::processEvents();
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
