// The Recovery dialog of a service page: OK sets what was changed through the service manager,
// Cancel changes nothing, recovery settings the manager does not give are said and set anew, a
// refused change is reported with the dialog left open.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>

#include "app/RecoveryDialog.h"
#include "app/ServiceTable.h"
#include "platform/simulated/MachineStore.h"
#include "services/ServiceManagementQt.h"
#include "support/DashboardFixture.h"
#include "support/DialogDriver.h"
#include "support/ModalAnswerer.h"
#include "widgets/NumericEdits.h"

namespace {
const std::wstring kServer = L"Ringlark 5 Server";
using platform::kScActionNone;
using platform::kScActionRestart;

struct RecoveryFixture {
  RecoveryFixture() {
    registerService(machine, "Ringlark 5 Server", "C:\\Ringlark5Server\\Ringlark5Server.exe", true);
    pollOnce(window);
    window.showPage(pageOf(Service::Server));
  }

  // Opens the dialog with the page's button and runs act on it once; a dialog that act leaves
  // open is closed. True when act closed it.
  bool withDialog(const std::function<void(QDialog&)>& act) {
    bool closedByAct = false, acted = false;
    answerer.onDialog = [&](QWidget* modal) {
      if (acted) return;
      acted = true;
      auto* dialog = qobject_cast<QDialog*>(modal);
      if (!dialog || dialog->objectName() != "frmServiceRecovery") qFatal("not the dialog");
      act(*dialog);
      closedByAct = !dialog->isVisible();
      if (!closedByAct) dialog->reject();
    };
    namedButton(window, "btnServerRecovery")->click();
    if (!acted) qFatal("the Recovery dialog did not open");
    return closedByAct;
  }

  std::filesystem::path record() const {
    return machine.folder() / "services" / "RINGLARK 5 SERVER.svc";
  }

  TestMachine machine;
  MainWindow window;
  ModalAnswerer answerer;
};

void setFailure(QDialog& dialog, const char* name, int action, const QString& minutes) {
  child<QComboBox>(dialog, QStringLiteral("cbo%1").arg(name))->setCurrentIndex(action);
  auto* edit = child<SpinEdit>(dialog, QStringLiteral("edt%1Minutes").arg(name));
  QCOMPARE(edit->isEnabled(), action == 1);  // a delay only for a restart
  if (action == 1) typeAndLeave(edit, minutes);
}
}  // namespace

class RecoveryDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void okSetsStartTypeAndRecovery();
  void cancelChangesNothing();
  void recoveryNotGivenIsSaidAndOkSetsIt();
  void aRefusedChangeIsReportedAndTheDialogStays();
};

void RecoveryDialogTest::okSetsStartTypeAndRecovery() {
  RecoveryFixture f;
  const bool closed = f.withDialog([](QDialog& dialog) {
    QVERIFY(showActive(dialog));
    QCOMPARE(child<QComboBox>(dialog, "cboStartType")->currentText(), QString("Manual"));
    child<QComboBox>(dialog, "cboStartType")->setCurrentIndex(1);  // Automatic (Delayed Start)
    setFailure(dialog, "FirstFailure", 1, "2");
    setFailure(dialog, "SecondFailure", 1, "10");
    setFailure(dialog, "SubsequentFailures", 0, "");
    typeAndLeave(child<SpinEdit>(dialog, "edtResetDays"), "3");
    clickControl(dialog, "btnOk");
  });
  QVERIFY(closed);
  QVERIFY(f.answerer.seen.isEmpty());
  QCOMPARE(serviceStartConfigOf(kServer),
           (platform::ServiceStartConfig{platform::kServiceAutoStart, true}));
  const platform::ServiceFailureActions expected{
      3 * 86400,
      {{kScActionRestart, 120000}, {kScActionRestart, 600000}, {kScActionNone, 0}},
      true};
  QCOMPARE(serviceFailureActionsOf(kServer), expected);
  // The page's line is cut to its width; its tip holds it whole.
  auto* line = child<QLabel>(f.window, "lblServerRecovery");
  QCOMPARE(line->toolTip().section(u'\n', 0, 0),
           QString("Start: Automatic (Delayed Start); restart: 2 min, 10 min, none"));
  QVERIFY(line->text().startsWith("Start: Automatic (Delayed Start); restart: 2 min"));
}

void RecoveryDialogTest::cancelChangesNothing() {
  RecoveryFixture f;
  changeServiceFailureActions(kServer, {86400, {{kScActionRestart, 60000}}, true});
  const auto before = platform::sim::readRecords(f.record());
  const bool closed = f.withDialog([](QDialog& dialog) {
    QCOMPARE(child<QComboBox>(dialog, "cboFirstFailure")->currentIndex(), 1);
    QCOMPARE(child<SpinEdit>(dialog, "edtFirstFailureMinutes")->value(), 1);
    QCOMPARE(child<SpinEdit>(dialog, "edtResetDays")->value(), 1);
    child<QComboBox>(dialog, "cboStartType")->setCurrentIndex(3);
    setFailure(dialog, "FirstFailure", 0, "");
    typeAndLeave(child<SpinEdit>(dialog, "edtResetDays"), "9");
    clickControl(dialog, "btnCancel");
  });
  QVERIFY(closed);
  QCOMPARE(platform::sim::readRecords(f.record()), before);
}

// A damaged record (as Wine's manager, which gives no actions back): the dialog says so, shows
// "take no action", and OK writes what it shows.
void RecoveryDialogTest::recoveryNotGivenIsSaidAndOkSetsIt() {
  RecoveryFixture f;
  auto records = platform::sim::readRecords(f.record());
  records.push_back({"actions", "garbage"});
  platform::sim::writeRecords(f.record(), records);
  f.window.showPage(pageOf(Service::Server));
  QCOMPARE(child<QLabel>(f.window, "lblServerRecovery")->text(),
           QString("Start: Manual; recovery not given (code 1392)"));
  f.withDialog([](QDialog& dialog) {
    auto* note = child<QLabel>(dialog, "lblRecoveryNote");
    QVERIFY(!note->isHidden());
    QVERIFY2(note->text().contains("Code: 1392"), qPrintable(note->text()));
    QCOMPARE(child<QComboBox>(dialog, "cboFirstFailure")->currentIndex(), 0);
    clickControl(dialog, "btnOk");
  });
  QCOMPARE(serviceFailureActionsOf(kServer).actions.size(), std::size_t(3));
}

// The box names the change that was refused (the start type, or the recovery settings), with
// the system's message beneath.
void RecoveryDialogTest::aRefusedChangeIsReportedAndTheDialogStays() {
  const struct {
    bool changeStartType, changeRecovery;
    const char* text;
    std::uint32_t startType;  // as it is afterwards
  } cases[] = {
      {true, true, "The start type of Ringlark 5 Server was not changed.",
       platform::kServiceDemandStart},
      {false, true, "The recovery settings of Ringlark 5 Server were not changed.",
       platform::kServiceDemandStart},
  };
  for (const auto& c : cases) {
    RecoveryFixture f;
    f.machine.host().setAdministrator(false);
    const bool closed = f.withDialog([&](QDialog& dialog) {
      if (c.changeStartType) child<QComboBox>(dialog, "cboStartType")->setCurrentIndex(3);
      if (c.changeRecovery) setFailure(dialog, "FirstFailure", 1, "2");
      clickControl(dialog, "btnOk");
    });
    QVERIFY(!closed);
    QCOMPARE(f.answerer.seen.size(), 1);
    QCOMPARE(f.answerer.seen[0].text, QString(c.text));
    QVERIFY2(f.answerer.seen[0].informativeText.contains("Code: 5"),
             qPrintable(f.answerer.seen[0].informativeText));
    f.machine.host().setAdministrator(true);
    QCOMPARE(serviceStartConfigOf(kServer).startType, c.startType);
    QCOMPARE(serviceFailureActionsOf(kServer).actions.size(), std::size_t(0));
  }
}

QTEST_MAIN(RecoveryDialogTest)
#include "test_recovery_dialog.moc"
