#include "app/RecoveryDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/DashboardRows.h"
#include "app/ServiceConfigText.h"
#include "app/ServiceEndText.h"
#include "app/ServiceLogTail.h"
#include "common/Globals.h"
#include "services/ServiceCatalogue.h"
#include "services/ServiceManagementQt.h"
#include "widgets/DialogButtons.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"

namespace {
constexpr int kLogLines = 10;

struct FailureRow {
  const char* caption;
  const char* actionName;
  const char* minutesName;
};
constexpr FailureRow kFailureRows[] = {
    {"&First failure:", "cboFirstFailure", "edtFirstFailureMinutes"},
    {"&Second failure:", "cboSecondFailure", "edtSecondFailureMinutes"},
    {"S&ubsequent failures:", "cboSubsequentFailures", "edtSubsequentFailuresMinutes"}};

QString ServiceNameOf(int row) {
  return QString::fromLatin1(kServiceCatalogue.at(std::size_t(row)).serviceName);
}

QLabel* AddLabel(QGridLayout* grid, int line, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, grid->parentWidget());
  label->setBuddy(buddy);
  grid->addWidget(label, line, 0);
  return label;
}

std::uint32_t Days(std::uint32_t seconds) {
  return std::min(seconds / kDaySeconds, kLongestResetDays);
}
}  // namespace

RecoveryDialog::RecoveryDialog(int row, const QString& serverFolder, const QString& lastEnd,
                               QWidget* parent)
    : QDialog(parent), m_row(row) {
  setObjectName(QStringLiteral("frmServiceRecovery"));
  const QString caption = DashboardRows().at(std::size_t(row)).homeCaption;
  setWindowTitle(QStringLiteral("%1 Recovery").arg(caption));
  auto* fields = new QWidget(this);
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QGridLayout();
  column->addLayout(grid);
  BuildSettings(grid);
  column->addWidget(BuildLastEnd(serverFolder, lastEnd), 1);
  const DialogButtons buttons = NewDialogButtons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(fields, 1);
  layout->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, buttons.btnHelp}));
  connect(buttons.btnOk, &QPushButton::clicked, this, Reported(this, &RecoveryDialog::Save));
  const QString topic = DashboardRows().at(std::size_t(row)).helpTopic;
  buttons.btnHelp->setVisible(!topic.isEmpty());
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, [topic] { ShowHelpTopic(topic); }));
  Load();
}

void RecoveryDialog::BuildSettings(QGridLayout* grid) {
  QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
  m_startTypeCombo = NewNamed<QComboBox>(QStringLiteral("cboStartType"), parent);
  for (const auto& choice : StartTypeChoices()) m_startTypeCombo->addItem(choice.caption);
  AddLabel(grid, 0, QStringLiteral("Start &type:"), m_startTypeCombo);
  grid->addWidget(m_startTypeCombo, 0, 1, 1, 3);
  for (std::size_t n = 0; n < m_failures.size(); ++n) {
    const FailureRow& row = kFailureRows[n];
    FailureControls& controls = m_failures[n];
    const int line = int(n) + 1;
    controls.action = NewNamed<QComboBox>(row.actionName, parent);
    controls.action->addItems(
        {QStringLiteral("Take No Action"), QStringLiteral("Restart the Service")});
    controls.action->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    controls.minutes = NewNamed<SpinEdit>(row.minutesName, parent, 0, int(kLongestDelayMinutes));
    controls.minutes->setAccessibleName(QStringLiteral("Restart after, minutes"));
    AddLabel(grid, line, row.caption, controls.action);
    grid->addWidget(controls.action, line, 1);
    grid->addWidget(controls.minutes, line, 2);
    grid->addWidget(new QLabel(QStringLiteral("minutes"), parent), line, 3);
    connect(controls.action, &QComboBox::currentIndexChanged, controls.minutes,
            [minutes = controls.minutes](int index) { minutes->setEnabled(index == 1); });
  }
  m_resetDaysEdit =
      NewNamed<SpinEdit>(QStringLiteral("edtResetDays"), parent, 0, int(kLongestResetDays));
  AddLabel(grid, 4, QStringLiteral("&Reset fail count after:"), m_resetDaysEdit);
  grid->addWidget(m_resetDaysEdit, 4, 2);
  grid->addWidget(new QLabel(QStringLiteral("days"), parent), 4, 3);
  m_recoveryNoteLabel = NewNamed<QLabel>(QStringLiteral("lblRecoveryNote"), parent);
  m_recoveryNoteLabel->setWordWrap(true);
  m_recoveryNoteLabel->hide();
  grid->addWidget(m_recoveryNoteLabel, 5, 0, 1, 4);
}

// What this program saw of the last end, else what the service manager keeps of it; and the end
// of the log as it is now.
QWidget* RecoveryDialog::BuildLastEnd(const QString& serverFolder, const QString& lastEnd) {
  auto* box = new QGroupBox(QStringLiteral("Last end"), this);
  auto* layout = new QVBoxLayout(box);
  QString text = lastEnd;
  if (text.isEmpty()) {
    try {
      text = LastExitSummary(QueryServiceStatusByName(wide(ServiceNameOf(m_row))));
    } catch (const std::exception&) {
    }
  }
  if (text.isEmpty())
    text = QStringLiteral("It has not stopped on its own since this program started.");
  auto* label = NewNamed<QLabel>(QStringLiteral("lblLastEnd"), text, box);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* log = NewNamed<QPlainTextEdit>(QStringLiteral("memLogTail"), box);
  log->setReadOnly(true);
  log->setLineWrapMode(QPlainTextEdit::NoWrap);
  log->setAccessibleName(QStringLiteral("Last lines of the log"));
  const QStringList lines = LastLogLines(serverFolder, m_row, kLogLines);
  log->setPlainText(lines.join(u'\n'));
  log->setPlaceholderText(ServiceLogPath(serverFolder, m_row).isEmpty()
                              ? QStringLiteral("This service keeps no log.")
                              : QStringLiteral("The log has no entries yet."));
  log->setMinimumHeight(log->fontMetrics().lineSpacing() * 6);
  layout->addWidget(log, 1);
  return box;
}

// The start type must be read; recovery settings the manager does not give (Wine's does not)
// are shown as "take no action", and OK then sets what is shown.
void RecoveryDialog::Load() {
  const std::wstring name = wide(ServiceNameOf(m_row));
  m_loadedStart = ServiceStartConfigOf(name);
  int index = 0;
  for (const auto& choice : StartTypeChoices()) {
    if (StartTypeCaption(m_loadedStart) == QLatin1String(choice.caption))
      m_startTypeCombo->setCurrentIndex(index);
    ++index;
  }
  try {
    m_loadedActions = ServiceFailureActionsOf(name);
    ShowActions(*m_loadedActions);
  } catch (const std::exception& error) {
    ShowActions({});
    m_recoveryNoteLabel->setText(
        QStringLiteral("The service manager did not give the recovery settings: %1 OK sets those "
                       "shown.")
            .arg(QString::fromUtf8(error.what()).simplified()));
    m_recoveryNoteLabel->show();
  }
}

void RecoveryDialog::ShowActions(const platform::ServiceFailureActions& actions) {
  for (std::size_t n = 0; n < m_failures.size(); ++n) {
    const platform::ServiceRecoveryAction action = RecoveryAction(actions, n);
    const bool restart = action.type == platform::kScActionRestart;
    m_failures[n].action->setCurrentIndex(restart ? 1 : 0);
    m_failures[n].minutes->setValue(int(DelayMinutes(action)));
    m_failures[n].minutes->setEnabled(restart);
  }
  m_resetDaysEdit->setValue(int(Days(actions.resetPeriodSeconds)));
}

platform::ServiceStartConfig RecoveryDialog::ChosenStart() const {
  return StartTypeChoices()[std::size_t(m_startTypeCombo->currentIndex())].config;
}

// A reset period left at its day count keeps its exact value (an endless one among them).
platform::ServiceFailureActions RecoveryDialog::ChosenActions() {
  platform::ServiceFailureActions chosen;
  const auto days = std::uint32_t(m_resetDaysEdit->Value());
  chosen.resetPeriodSeconds = m_loadedActions && days == Days(m_loadedActions->resetPeriodSeconds)
                                  ? m_loadedActions->resetPeriodSeconds
                                  : days * kDaySeconds;
  for (auto& controls : m_failures) {
    const bool restart = controls.action->currentIndex() == 1;
    chosen.actions.push_back({restart ? platform::kScActionRestart : platform::kScActionNone,
                              restart ? std::uint32_t(controls.minutes->Value()) * kMinuteMs : 0});
  }
  chosen.onNonCrashFailures = true;  // a stop with an error code counts, as the command line sets
  return chosen;
}

void RecoveryDialog::Save() {
  const std::wstring name = wide(ServiceNameOf(m_row));
  const platform::ServiceStartConfig start = ChosenStart();
  if (!(start == m_loadedStart)) {
    ChangeServiceStartConfig(name, start);
    m_loadedStart = start;
  }
  const platform::ServiceFailureActions actions = ChosenActions();
  bool changed =
      !m_loadedActions || actions.resetPeriodSeconds != m_loadedActions->resetPeriodSeconds;
  for (std::size_t n = 0; n < m_failures.size(); ++n)
    changed = changed || actions.actions[n] != RecoveryAction(*m_loadedActions, n);
  if (changed) ChangeServiceFailureActions(name, actions);
  accept();
}
