#include "app/RecoveryDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ServiceConfigText.h"
#include "app/ServiceEndText.h"
#include "app/ServiceLogTail.h"
#include "app/ServiceTable.h"
#include "services/ServiceManagementQt.h"
#include "system/HelpTopic.h"
#include "widgets/DialogButtons.h"
#include "widgets/MessageBoxes.h"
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

QString serviceNameOf(Service row) {
  return QString::fromLatin1(serviceRow(row).serviceName);
}

QLabel* addLabel(QGridLayout* grid, int line, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, grid->parentWidget());
  label->setBuddy(buddy);
  grid->addWidget(label, line, 0);
  return label;
}

std::uint32_t days(std::uint32_t seconds) {
  return std::min(seconds / kDaySeconds, kLongestResetDays);
}
}  // namespace

RecoveryDialog::RecoveryDialog(Service row, const QString& serverFolder, const QString& lastEnd,
                               QWidget* parent)
    : QDialog(parent), m_row(row) {
  setObjectName(QStringLiteral("frmServiceRecovery"));
  const QString caption = serviceRow(row).homeCaption;
  setWindowTitle(QStringLiteral("%1 Recovery").arg(caption));
  auto* fields = new QWidget(this);
  auto* column = new QVBoxLayout(fields);
  column->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QGridLayout();
  column->addLayout(grid);
  buildSettings(grid);
  column->addWidget(buildLastEnd(serverFolder, lastEnd), 1);
  const DialogButtons buttons(this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(fields, 1);
  layout->addLayout(buttons.column());
  connect(buttons.ok(), &QPushButton::clicked, this, reported(this, &RecoveryDialog::save));
  const QString topic = serviceRow(row).helpTopic;
  buttons.help()->setVisible(!topic.isEmpty());
  connect(buttons.help(), &QPushButton::clicked, this,
          reported(this, [topic] { showHelpTopic(topic); }));
  load();
}

void RecoveryDialog::buildSettings(QGridLayout* grid) {
  QWidget* parent = grid->parentWidget() ? grid->parentWidget() : this;
  m_startTypeCombo = newNamed<QComboBox>(QStringLiteral("cboStartType"), parent);
  for (const auto& choice : startTypeChoices()) m_startTypeCombo->addItem(choice.caption);
  addLabel(grid, 0, QStringLiteral("Start &type:"), m_startTypeCombo);
  grid->addWidget(m_startTypeCombo, 0, 1, 1, 3);
  for (std::size_t n = 0; n < m_failures.size(); ++n) {
    const FailureRow& row = kFailureRows[n];
    FailureControls& controls = m_failures[n];
    const int line = int(n) + 1;
    controls.action = newNamed<QComboBox>(row.actionName, parent);
    controls.action->addItems(
        {QStringLiteral("Take No Action"), QStringLiteral("Restart the Service")});
    controls.action->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    controls.minutes = newNamed<SpinEdit>(row.minutesName, parent, 0, int(kLongestDelayMinutes));
    // Named apart: a screen reader reads the field alone, not the row's label.
    controls.minutes->setAccessibleName(QStringLiteral("%1 restart after, minutes")
                                            .arg(QString::fromLatin1(row.caption).remove(u'&')));
    addLabel(grid, line, row.caption, controls.action);
    grid->addWidget(controls.action, line, 1);
    grid->addWidget(controls.minutes, line, 2);
    grid->addWidget(new QLabel(QStringLiteral("minutes"), parent), line, 3);
    connect(controls.action, &QComboBox::currentIndexChanged, controls.minutes,
            [minutes = controls.minutes](int index) { minutes->setEnabled(index == 1); });
  }
  m_resetDaysEdit =
      newNamed<SpinEdit>(QStringLiteral("edtResetDays"), parent, 0, int(kLongestResetDays));
  addLabel(grid, 4, QStringLiteral("&Reset fail count after:"), m_resetDaysEdit);
  grid->addWidget(m_resetDaysEdit, 4, 2);
  grid->addWidget(new QLabel(QStringLiteral("days"), parent), 4, 3);
  m_recoveryNoteLabel = newNamed<QLabel>(QStringLiteral("lblRecoveryNote"), parent);
  m_recoveryNoteLabel->setWordWrap(true);
  m_recoveryNoteLabel->hide();
  grid->addWidget(m_recoveryNoteLabel, 5, 0, 1, 4);
}

// What this program saw of the last end, else what the service manager keeps of it; and the end
// of the log as it is now.
QWidget* RecoveryDialog::buildLastEnd(const QString& serverFolder, const QString& lastEnd) {
  auto* box = new QGroupBox(QStringLiteral("Last end"), this);
  auto* layout = new QVBoxLayout(box);
  QString text = lastEnd;
  if (text.isEmpty()) {
    try {
      text = lastExitSummary(queryServiceStatusByName(wide(serviceNameOf(m_row))));
    } catch (const std::exception&) {
    }
  }
  if (text.isEmpty())
    text = QStringLiteral("It has not stopped on its own since this program started.");
  auto* label = newNamed<QLabel>(QStringLiteral("lblLastEnd"), text, box);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* log = newNamed<QPlainTextEdit>(QStringLiteral("memLogTail"), box);
  log->setReadOnly(true);
  log->setLineWrapMode(QPlainTextEdit::NoWrap);
  log->setAccessibleName(QStringLiteral("Last lines of the log"));
  const QStringList lines = lastLogLines(serverFolder, m_row, kLogLines);
  log->setPlainText(lines.join(u'\n'));
  log->setPlaceholderText(serviceLogPath(serverFolder, m_row).isEmpty()
                              ? QStringLiteral("This service keeps no log.")
                              : QStringLiteral("The log has no entries yet."));
  log->setMinimumHeight(log->fontMetrics().lineSpacing() * 6);
  layout->addWidget(log, 1);
  return box;
}

// The start type must be read; recovery settings the manager does not give (Wine's does not)
// are shown as "take no action", and OK then sets what is shown.
void RecoveryDialog::load() {
  const std::wstring name = wide(serviceNameOf(m_row));
  m_loadedStart = serviceStartConfigOf(name);
  int index = 0;
  for (const auto& choice : startTypeChoices()) {
    if (startTypeCaption(m_loadedStart) == QLatin1String(choice.caption))
      m_startTypeCombo->setCurrentIndex(index);
    ++index;
  }
  try {
    m_loadedActions = serviceFailureActionsOf(name);
    showActions(*m_loadedActions);
  } catch (const std::exception& error) {
    showActions({});
    m_recoveryNoteLabel->setText(
        QStringLiteral("The service manager did not give the recovery settings: %1 OK sets those "
                       "shown.")
            .arg(QString::fromUtf8(error.what()).simplified()));
    m_recoveryNoteLabel->show();
  }
}

void RecoveryDialog::showActions(const platform::ServiceFailureActions& actions) {
  for (std::size_t n = 0; n < m_failures.size(); ++n) {
    const platform::ServiceRecoveryAction action = recoveryAction(actions, n);
    const bool restart = action.type == platform::kScActionRestart;
    m_failures[n].action->setCurrentIndex(restart ? 1 : 0);
    m_failures[n].minutes->setValue(int(delayMinutes(action)));
    m_failures[n].minutes->setEnabled(restart);
  }
  m_resetDaysEdit->setValue(int(days(actions.resetPeriodSeconds)));
}

platform::ServiceStartConfig RecoveryDialog::chosenStart() const {
  return startTypeChoices()[std::size_t(m_startTypeCombo->currentIndex())].config;
}

// A reset period left at its day count keeps its exact value (an endless one among them).
platform::ServiceFailureActions RecoveryDialog::chosenActions() {
  platform::ServiceFailureActions chosen;
  const auto resetDays = std::uint32_t(m_resetDaysEdit->committedValue());
  chosen.resetPeriodSeconds =
      m_loadedActions && resetDays == days(m_loadedActions->resetPeriodSeconds)
          ? m_loadedActions->resetPeriodSeconds
          : resetDays * kDaySeconds;
  for (auto& controls : m_failures) {
    const bool restart = controls.action->currentIndex() == 1;
    chosen.actions.push_back(
        {restart ? platform::kScActionRestart : platform::kScActionNone,
         restart ? std::uint32_t(controls.minutes->committedValue()) * kMinuteMs : 0});
  }
  chosen.onNonCrashFailures = true;  // a stop with an error code counts, as the command line sets
  return chosen;
}

// A refused change says which one it was (a full disk gives only the system's text); the dialog
// stays open, and a change made before it stays made.
void RecoveryDialog::save() {
  const std::wstring name = wide(serviceNameOf(m_row));
  const QString caption = serviceRow(m_row).homeCaption;
  const platform::ServiceStartConfig start = chosenStart();
  try {
    if (!(start == m_loadedStart)) {
      changeServiceStartConfig(name, start);
      m_loadedStart = start;
    }
  } catch (const std::exception& error) {
    showError(QStringLiteral("The start type of %1 was not changed.").arg(caption),
              QString::fromUtf8(error.what()));
    return;
  }
  const platform::ServiceFailureActions actions = chosenActions();
  bool changed =
      !m_loadedActions || actions.resetPeriodSeconds != m_loadedActions->resetPeriodSeconds;
  for (std::size_t n = 0; n < m_failures.size(); ++n)
    changed = changed || actions.actions[n] != recoveryAction(*m_loadedActions, n);
  try {
    if (changed) changeServiceFailureActions(name, actions);
  } catch (const std::exception& error) {
    showError(QStringLiteral("The recovery settings of %1 were not changed.").arg(caption),
              QString::fromUtf8(error.what()));
    return;
  }
  accept();
}
