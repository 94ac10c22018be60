#pragma once
// A service's start type and what Windows' service manager does when it fails (first, second
// and later failures, and when the count starts again), with how it last ended and the end of its
// log. OK changes what was changed; Cancel changes nothing.
#include <QDialog>
#include <array>
#include <optional>

#include "app/ServiceTable.h"
#include "platform/WindowsHost.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class SpinEdit;

class RecoveryDialog : public QDialog {
 public:
  // lastEnd: what the dashboard saw of the service's last end, empty when it saw none. Raises
  // when the service manager does not give the service's start type.
  RecoveryDialog(Service row, const QString& serverFolder, const QString& lastEnd,
                 QWidget* parent = nullptr);

 private:
  struct FailureControls {
    QComboBox* action = nullptr;
    SpinEdit* minutes = nullptr;
  };

  void buildSettings(QGridLayout* grid);
  QWidget* buildLastEnd(const QString& serverFolder, const QString& lastEnd);
  void load();
  void showActions(const platform::ServiceFailureActions& actions);
  platform::ServiceStartConfig chosenStart() const;
  platform::ServiceFailureActions chosenActions();
  void save();

  Service m_row;
  QComboBox* m_startTypeCombo = nullptr;
  std::array<FailureControls, 3> m_failures;
  SpinEdit* m_resetDaysEdit = nullptr;
  QLabel* m_recoveryNoteLabel = nullptr;
  platform::ServiceStartConfig m_loadedStart;
  std::optional<platform::ServiceFailureActions> m_loadedActions;  // none: not given
};
