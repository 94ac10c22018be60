// The settings dialogs of the services and the Options dialog: what they show, what OK writes
// (in the forms the services read), that Cancel writes nothing, ranges, the locale's time
// format and the help topics; and that a row binds only to a control of its type.
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QtTest>
#include <functional>
#include <memory>
#include <type_traits>

#include "settings/AutoUpdateSettingsDialog.h"
#include "settings/NotificationSettingsDialog.h"
#include "settings/OptionsDialog.h"
#include "settings/ServiceMonitorSettingsDialog.h"
#include "support/DialogDriver.h"
#include "support/SettingsFiles.h"
#include "widgets/NumericEdits.h"
#include "widgets/SettingBinding.h"

namespace {

template <class T, class Control>
constexpr bool kBinds = std::is_constructible_v<SettingBinding, const Setting<T>&, Control>;

static_assert(kBinds<bool, QCheckBox*> && kBinds<qint32, SpinEdit*> && kBinds<QTime, QTimeEdit*>);
static_assert(!kBinds<qint32, QCheckBox*>);     // a number in a check box
static_assert(!kBinds<bool, QButtonGroup*>);    // a switch read as a chosen index
static_assert(!kBinds<QTime, QLineEdit*>);      // a time as free text
static_assert(!kBinds<QString, NumericEdit*>);  // a text in a field of digits
static_assert(!kBinds<QString, bool&>);

using MakeDialog = std::function<std::unique_ptr<QDialog>()>;

QRadioButton* Method(QDialog& dialog, const QString& caption) {
  for (QRadioButton* item : dialog.findChildren<QRadioButton*>())
    if (item->text() == caption) return item;
  qFatal("no item %s", qPrintable(caption));
}

struct DialogKind {
  const char* name;
  MakeDialog make;
  std::string file;
  std::function<void(QDialog&)> change;  // one edit a user might make
};

const std::vector<DialogKind>& kinds() {
  static const std::vector<DialogKind> kinds = {
      {"Service Monitor", [] { return std::make_unique<ServiceMonitorSettingsDialog>(); },
       "Ringlark5Server.ini", [](QDialog& d) { clickControl(d, "chkForceAutoUpdate"); }},
      {"AutoUpdate", [] { return std::make_unique<AutoUpdateSettingsDialog>(); }, "AutoUpdate.ini",
       [](QDialog& d) { clickControl(d, "chkAutoUpdateEnabled"); }},
      {"Notification", [] { return std::make_unique<NotificationSettingsDialog>(); },
       "NotificationsService.ini",
       [](QDialog& d) { clickButton(Method(d, "Use Workstation IP Address")); }},
      {"Options", [] { return std::make_unique<OptionsDialog>(); }, "Ringlark5Server.ini",
       [](QDialog& d) { typeAndLeave(child<QSpinBox>(d, "edtLogRetentionDays"), "45"); }},
  };
  return kinds;
}

const DialogKind& Kind(const QString& name) {
  for (const DialogKind& kind : kinds())
    if (name == kind.name) return kind;
  qFatal("no dialog %s", qPrintable(name));
}

// Shown as the main window shows it, and closed with OK or Cancel.
void openChangeAndClose(const DialogKind& kind, const char* button, bool change) {
  std::unique_ptr<QDialog> dialog = kind.make();
  QVERIFY(showActive(*dialog));
  if (change) kind.change(*dialog);
  clickControl(*dialog, button);
  QVERIFY(!dialog->isVisible());
}

const std::string kServiceMonitorKeys =
    "AutoServerUpdateService=0\r\nCourierbayService=0\r\nNotificationService=0\r\n"
    "RinglarkServerService=0\r\nSkyloftService=0\r\n";

}  // namespace

class ServiceSettings : public QObject {
  Q_OBJECT
 private slots:
  void okWritesEveryKeyInItsFormAndKeepsTheRest_data();
  void okWritesEveryKeyInItsFormAndKeepsTheRest();
  void cancelWritesNothing_data();
  void cancelWritesNothing();
  void helpOpensTheDialogsTopic_data();
  void helpOpensTheDialogsTopic();
  void serviceMonitorFirstUseAndFixedEnabledStates();
  void restartTimeFollowsTheLocalesTimeFormat_data();
  void restartTimeFollowsTheLocalesTimeFormat();
  void typedTimesGoIntoTheirParts_data();
  void typedTimesGoIntoTheirParts();
  void restartTimeInAnotherFormIsKeptByOk_data();
  void restartTimeInAnotherFormIsKeptByOk();
  void autoUpdateFirstUseAndAnUncheckedUpdate();
  void notificationMethodFromStoredIndex_data();
  void notificationMethodFromStoredIndex();
  void retentionDaysStayWithinFiveToNinety_data();
  void retentionDaysStayWithinFiveToNinety();
};

void ServiceSettings::okWritesEveryKeyInItsFormAndKeepsTheRest_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QByteArray>("before");  // empty: no file
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("Service Monitor, first use")
      << "Service Monitor" << QByteArray()
      << QByteArray(("[ForcedRestart]\r\n" + kServiceMonitorKeys +
                     "RestartTime=5:00:00 AM\r\n\r\n[Monitor]\r\n" + kServiceMonitorKeys +
                     "ActivityLogs=1\r\n\r\n")
                        .c_str());
  // A disabled box is carried through; the server's own section stays as it was.
  QTest::newRow("Service Monitor, server settings beside")
      << "Service Monitor"
      << QByteArray("[Server]\r\nServerPort=1\r\n[Monitor]\r\nCourierbayService=1\r\nOwn=x\r\n")
      << QByteArray(("[Server]\r\nServerPort=1\r\n\r\n[Monitor]\r\nCourierbayService=1\r\nOwn=x\r\n"
                     "AutoServerUpdateService=0\r\nNotificationService=0\r\n"
                     "RinglarkServerService=0\r\nSkyloftService=0\r\nActivityLogs=1\r\n\r\n"
                     "[ForcedRestart]\r\n" +
                     kServiceMonitorKeys + "RestartTime=5:00:00 AM\r\n\r\n")
                        .c_str());
  QTest::newRow("AutoUpdate, first use")
      << "AutoUpdate" << QByteArray()
      << QByteArray(
             "[Settings]\r\nActive=1\r\nAutoUpdateTime=10:00:00 PM\r\nActivityLogs=1\r\n\r\n");
  QTest::newRow("AutoUpdate, a stored text that is no time")
      << "AutoUpdate"
      << QByteArray("[Settings]\r\nOwn=x\r\nAutoUpdateTime=soon\r\n[Other]\r\nKeep=1\r\n")
      << QByteArray(
             "[Settings]\r\nOwn=x\r\nAutoUpdateTime=10:00:00 PM\r\nActive=1\r\n"
             "ActivityLogs=1\r\n\r\n[Other]\r\nKeep=1\r\n\r\n");
  QTest::newRow("Notification, first use")
      << "Notification" << QByteArray() << QByteArray("[Settings]\r\nNotificationMethod=0\r\n\r\n");
  QTest::newRow("Notification, other sections")
      << "Notification" << QByteArray("[Other]\r\nKeep=1\r\n[Settings]\r\nNotificationMethod=1\r\n")
      << QByteArray("[Other]\r\nKeep=1\r\n\r\n[Settings]\r\nNotificationMethod=1\r\n\r\n");
  QTest::newRow("Options, first use")
      << "Options" << QByteArray()
      << QByteArray("[Settings]\r\nLogRetentionDays=30\r\nSnapshotRetentionDays=30\r\n\r\n");
  QTest::newRow("Options, stored values out of range")
      << "Options"
      << QByteArray(
             "[Server]\r\nServerPort=1\r\n[Settings]\r\nSnapshotRetentionDays=1\r\n"
             "LogRetentionDays=365\r\n")
      << QByteArray(
             "[Server]\r\nServerPort=1\r\n\r\n[Settings]\r\nSnapshotRetentionDays=5\r\n"
             "LogRetentionDays=90\r\n\r\n");
}

void ServiceSettings::okWritesEveryKeyInItsFormAndKeepsTheRest() {
  QFETCH(QString, dialog);
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  TestMachine machine;
  const DialogKind& kind = Kind(dialog);
  if (!before.isEmpty()) writeSettingsFile(machine, kind.file, before.toStdString());
  openChangeAndClose(kind, "btnOk", false);
  QCOMPARE(QByteArray::fromStdString(readSettingsFile(machine, kind.file)), after);
}

void ServiceSettings::cancelWritesNothing_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<bool>("fileBefore");
  for (const DialogKind& kind : kinds()) {
    QTest::addRow("%s, first use", kind.name) << kind.name << false;
    QTest::addRow("%s, written by hand", kind.name) << kind.name << true;
  }
}

void ServiceSettings::cancelWritesNothing() {
  QFETCH(QString, dialog);
  QFETCH(bool, fileBefore);
  TestMachine machine;
  const DialogKind& kind = Kind(dialog);
  // Comments and missing blank lines: any save would show.
  const std::string handWritten = "; by hand\n[Settings]\nLogRetentionDays = 60\n[Monitor]\n";
  if (fileBefore) writeSettingsFile(machine, kind.file, handWritten);
  openChangeAndClose(kind, "btnCancel", true);
  if (fileBefore)
    QCOMPARE(readSettingsFile(machine, kind.file), handWritten);
  else
    QVERIFY(!settingsFileExists(machine, kind.file));
}

void ServiceSettings::helpOpensTheDialogsTopic_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("page");
  QTest::newRow("Service Monitor") << "Service Monitor"
                                   << "\"index.html?ServiceMonitorSettings.html\"";
  QTest::newRow("AutoUpdate") << "AutoUpdate"
                              << "\"index.html?AutoUpdateSettings.html\"";
  QTest::newRow("Notification") << "Notification"
                                << "\"index.html?Notification-Service-Settings.html\"";
  QTest::newRow("Options") << "Options"
                           << "\"index.html?Settings.html\"";
}

void ServiceSettings::helpOpensTheDialogsTopic() {
  QFETCH(QString, dialog);
  QFETCH(QString, page);
  TestMachine machine;
  std::unique_ptr<QDialog> window = Kind(dialog).make();
  QVERIFY(showActive(*window));
  clickControl(*window, "btnHelp");
  QCOMPARE(QString::fromStdWString(lastHelpTopicPage(machine)), page);
  QVERIFY(window->isVisible());
}

void ServiceSettings::serviceMonitorFirstUseAndFixedEnabledStates() {
  TestMachine machine;
  ServiceMonitorSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  const QStringList disabled = {"chkForceSkyloft", "chkMonitorCourierbay", "chkMonitorSkyloft"};
  const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
  QCOMPARE(boxes.size(), 11);
  for (QCheckBox* box : boxes) {
    QCOMPARE(box->isChecked(), box->objectName() == "chkActivityLog");
    QCOMPARE(box->isEnabled(), !disabled.contains(box->objectName()));
  }
  QCOMPARE(child<QTimeEdit>(dialog, "edtRestartTime")->text(), QString("5:00:00 AM"));
}

void ServiceSettings::restartTimeFollowsTheLocalesTimeFormat_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("shown");
  QTest::newRow("English (United States)")
      << "h:mm:ss tt"
      << "113000PM" << QByteArray("11:30:00 PM") << "11:30:00 PM";
  QTest::newRow("24-hour") << "HH:mm:ss"
                           << "233000" << QByteArray("23:30:00") << "23:30:00";
  // Separators typed where the picker has moved on by itself, and a designator's first letter.
  const struct {
    const char* picture;
    const char* typed;
  } forms[] = {
      {"h:mm:ss tt", "11:30:00 PM"}, {"h:mm:ss tt", "113000P"}, {"h:mm:ss tt", "11:30:00 pm"},
      {"h:mm:ss tt", "11:30 PM"},    {"h:mm:ss tt", "1130P"},   {"h:mm:ss tt", "11:30:00P"},
      {"HH:mm:ss", "23:30:00"},      {"HH:mm:ss", "23:30"},     {"HH.mm.ss", "23.30.00"}};
  for (const auto& form : forms) {
    const bool twelve = QByteArray(form.picture).endsWith("tt");
    const QString shown = twelve                                ? "11:30:00 PM"
                          : QString(form.picture).contains('.') ? "23.30.00"
                                                                : "23:30:00";
    QTest::addRow("%s typed in %s", form.typed, form.picture)
        << form.picture << form.typed << shown.toLatin1() << shown;
  }
}

void ServiceSettings::restartTimeFollowsTheLocalesTimeFormat() {
  QFETCH(QString, picture);
  QFETCH(QString, typed);
  QFETCH(QByteArray, stored);
  QFETCH(QString, shown);
  TestMachine machine;
  machine.host().setLongTimeFormat(picture.toStdWString());
  {
    ServiceMonitorSettingsDialog dialog;
    QVERIFY(showActive(dialog));
    typeAndLeave(child<QTimeEdit>(dialog, "edtRestartTime"), typed);
    clickControl(dialog, "btnOk");
  }
  QVERIFY(QByteArray::fromStdString(readSettingsFile(machine, "Ringlark5Server.ini"))
              .contains("RestartTime=" + stored + "\r\n"));
  ServiceMonitorSettingsDialog again;
  QVERIFY(showActive(again));
  QCOMPARE(child<QTimeEdit>(again, "edtRestartTime")->time(), QTime(23, 30));
  QCOMPARE(child<QTimeEdit>(again, "edtRestartTime")->text(), shown);
}

// Typed with a keyboard's own events (Shift pressed and released around ":" and capitals), in
// both pickers, each part of the time lands in its part.
void ServiceSettings::typedTimesGoIntoTheirParts_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QTime>("time");
  QTest::addColumn<QString>("dialog");
  const struct {
    const char* picture;
    const char* typed;
    QTime time;
  } cases[] = {
      {"h:mm:ss tt", "11:30 PM", QTime(23, 30)},       {"h:mm:ss tt", "6:45 AM", QTime(6, 45)},
      {"h:mm:ss tt", "12:45:10 AM", QTime(0, 45, 10)}, {"h:mm:ss tt", "11:30:00 PM", QTime(23, 30)},
      {"h:mm:ss tt", "1:05 pm", QTime(13, 5)},         {"h:mm:ss tt", "12:00 PM", QTime(12, 0)},
      {"h:mm:ss tt", "9:07:05 P", QTime(21, 7, 5)},    {"HH:mm:ss", "23:30", QTime(23, 30)},
      {"HH:mm:ss", "06:45:10", QTime(6, 45, 10)},
  };
  for (const auto& c : cases)
    for (const char* dialog : {"Service Monitor", "AutoUpdate"})
      QTest::addRow("%s typed in %s, %s", c.typed, c.picture, dialog)
          << c.picture << c.typed << c.time << QString(dialog);
}

void ServiceSettings::typedTimesGoIntoTheirParts() {
  QFETCH(QString, picture);
  QFETCH(QString, typed);
  QFETCH(QTime, time);
  QFETCH(QString, dialog);
  TestMachine machine;
  machine.host().setLongTimeFormat(picture.toStdWString());
  const std::unique_ptr<QDialog> shown = Kind(dialog).make();
  QVERIFY(showActive(*shown));
  auto* picker = child<QTimeEdit>(
      *shown, dialog == "AutoUpdate" ? QStringLiteral("edtAutoUpdateTime") : "edtRestartTime");
  typeOnKeyboardAndLeave(picker, typed);
  QCOMPARE(picker->time(), time);
}

// A time stored in another form (another locale, another program, by hand) is shown as that
// time, and OK without a change writes the same time in the current format.
void ServiceSettings::restartTimeInAnotherFormIsKeptByOk_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QByteArray>("written");
  QTest::newRow("12-hour under 24-hour")
      << "HH:mm:ss" << QByteArray("11:30:00 PM") << QByteArray("23:30:00");
  QTest::newRow("24-hour under 12-hour")
      << "h:mm:ss tt" << QByteArray("23:30") << QByteArray("11:30:00 PM");
  QTest::newRow("without seconds")
      << "h:mm:ss tt" << QByteArray("11:30 PM") << QByteArray("11:30:00 PM");
  QTest::newRow("the locale's own designator")
      << "HH:mm:ss" << QByteArray("11:30:00 p. m.") << QByteArray("23:30:00");
}

void ServiceSettings::restartTimeInAnotherFormIsKeptByOk() {
  QFETCH(QString, picture);
  QFETCH(QByteArray, stored);
  QFETCH(QByteArray, written);
  TestMachine machine;
  machine.host().setLongTimeFormat(picture.toStdWString());
  machine.host().setTimeDesignators(L"a. m.", L"p. m.");
  writeSettingsFile(machine, "Ringlark5Server.ini",
                    "[ForcedRestart]\r\nRestartTime=" + stored.toStdString() + "\r\n");
  ServiceMonitorSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  QCOMPARE(child<QTimeEdit>(dialog, "edtRestartTime")->time(), QTime(23, 30));
  clickControl(dialog, "btnOk");
  QVERIFY(QByteArray::fromStdString(readSettingsFile(machine, "Ringlark5Server.ini"))
              .contains("RestartTime=" + written + "\r\n"));
}

void ServiceSettings::autoUpdateFirstUseAndAnUncheckedUpdate() {
  TestMachine machine;
  AutoUpdateSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  QVERIFY(child<QCheckBox>(dialog, "chkAutoUpdateEnabled")->isChecked());
  QVERIFY(child<QCheckBox>(dialog, "chkActivityLogs")->isChecked());
  QCOMPARE(child<QTimeEdit>(dialog, "edtAutoUpdateTime")->text(), QString("10:00:00 PM"));
  clickControl(dialog, "chkAutoUpdateEnabled");
  QVERIFY(child<QTimeEdit>(dialog, "edtAutoUpdateTime")->isEnabled());
  typeAndLeave(child<QTimeEdit>(dialog, "edtAutoUpdateTime"), "31500AM");
  clickControl(dialog, "btnOk");
  QCOMPARE(readSettingsFile(machine, "AutoUpdate.ini"),
           "[Settings]\r\nActive=0\r\nAutoUpdateTime=3:15:00 AM\r\nActivityLogs=1\r\n\r\n");
}

void ServiceSettings::notificationMethodFromStoredIndex_data() {
  QTest::addColumn<QByteArray>("stored");  // empty: no key
  QTest::addColumn<QString>("chosen");     // empty: none
  QTest::addColumn<QString>("clicked");    // empty: none
  QTest::addColumn<QByteArray>("saved");
  const QString none, broadcast = "Broadcast Notifications", ip = "Use Workstation IP Address";
  QTest::newRow("absent") << QByteArray() << broadcast << none << QByteArray("0");
  QTest::newRow("1") << QByteArray("1") << ip << none << QByteArray("1");
  QTest::newRow("5, above the last") << QByteArray("5") << ip << none << QByteArray("1");
  QTest::newRow("-1") << QByteArray("-1") << none << none << QByteArray("-1");
  QTest::newRow("-3, below none") << QByteArray("-3") << none << none << QByteArray("-1");
  QTest::newRow("0, IP address chosen") << QByteArray("0") << broadcast << ip << QByteArray("1");
  QTest::newRow("none, broadcast chosen")
      << QByteArray("-3") << none << broadcast << QByteArray("0");
}

void ServiceSettings::notificationMethodFromStoredIndex() {
  QFETCH(QByteArray, stored);
  QFETCH(QString, chosen);
  QFETCH(QString, clicked);
  QFETCH(QByteArray, saved);
  TestMachine machine;
  if (!stored.isEmpty())
    writeSettingsFile(machine, "NotificationsService.ini",
                      "[Settings]\r\nNotificationMethod=" + stored.toStdString() + "\r\n");
  NotificationSettingsDialog dialog;
  QVERIFY(showActive(dialog));
  QStringList checked;
  for (QRadioButton* item : dialog.findChildren<QRadioButton*>())
    if (item->isChecked()) checked << item->text();
  QCOMPARE(checked, chosen.isEmpty() ? QStringList() : QStringList{chosen});
  if (!clicked.isEmpty()) clickButton(Method(dialog, clicked));
  clickControl(dialog, "btnOk");
  QCOMPARE(QByteArray::fromStdString(readSettingsFile(machine, "NotificationsService.ini")),
           "[Settings]\r\nNotificationMethod=" + saved + "\r\n\r\n");
}

void ServiceSettings::retentionDaysStayWithinFiveToNinety_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("kept");
  QTest::newRow("inside") << "45" << 45;
  QTest::newRow("above") << "120" << 90;
  QTest::newRow("below") << "2" << 5;
  QTest::newRow("negative") << "-7" << 5;
  QTest::newRow("a sign alone") << "-" << 5;
  QTest::newRow("emptied") << "\b" << 5;
}

void ServiceSettings::retentionDaysStayWithinFiveToNinety() {
  QFETCH(QString, typed);
  QFETCH(int, kept);
  TestMachine machine;
  OptionsDialog dialog;
  QVERIFY(showActive(dialog));
  auto* field = child<QSpinBox>(dialog, "edtSnapshotRetention");
  typeAndLeave(field, typed);
  QCOMPARE(field->value(), kept);
  QCOMPARE(field->text(), QString::number(kept));
  QTest::keyClick(field, kept == 90 ? Qt::Key_Up : Qt::Key_Down);  // steps stay in range too
  QCOMPARE(field->value(), kept == 90 || kept == 5 ? kept : kept - 1);
}

QTEST_MAIN(ServiceSettings)
#include "test_service_settings.moc"
