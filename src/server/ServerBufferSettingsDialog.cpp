#include "server/ServerBufferSettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Globals.h"
#include "common/SettingKeys.h"
#include "widgets/DialogButtons.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/RichLabel.h"
#include "widgets/SettingBinding.h"
#include "widgets/UpdatesSuspended.h"
#include "widgets/WindowPlacement.h"

namespace {

constexpr int kRowHeight = 22;
constexpr int kIntervalWidth = 120;

// Grid columns, left to right; the numbers and the check box follow the order of a section's
// settings rows.
enum Column { colFileDescription, colBlockSize, colMaxMemory, colFlushAge, colFlushToDisk };
const char* const kHeaders[] = {"File Specification", "Block Size", "Buffer Size", "Flush Age",
                                "To Disk"};

QTableWidgetItem* NumberItem(qint32 value) {
  auto* item = new QTableWidgetItem;
  item->setData(Qt::EditRole, value);  // edited as a whole number
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTableWidgetItem* CheckItem(bool checked) {
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

QTableWidgetItem* FixedTextItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

ServerBufferSettingsDialog::ServerBufferSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Server Performance Boost"));
  setFixedSize(695, 568);
  auto* introduction = NewRichLabel(
      "htmIntroduction",
      "<B>Performance Boost</B> can dramatically improve Ringlark performance by buffering some "
      "data in memory instead of constantly writing to the Server's hard-drive.",
      this);
  chkBuffering =
      NewNamed<QCheckBox>("chkBuffering", QStringLiteral("Enable Performance Boost"), this);
  const DialogButtons buttons = NewDialogButtons(this);
  auto* btnReset = NewNamed<QPushButton>("btnReset", QStringLiteral("Reset"), this);

  auto* top = new QVBoxLayout;
  top->addWidget(introduction);
  top->addWidget(chkBuffering);
  auto* header = new QHBoxLayout;
  header->addLayout(top, 1);
  header->addLayout(StackedButtons({buttons.btnOk, buttons.btnCancel, btnReset, buttons.btnHelp}));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(NewSettingsGroup(), 1);
  // The buttons are made first but stand to the right: the settings come first.
  SetTabOrder({chkBuffering, edtDirtyBufferFlushCheckInterval, grdBufferSettings, buttons.btnOk});

  connect(buttons.btnOk, &QPushButton::clicked, this,
          Reported(this, &ServerBufferSettingsDialog::btnOkClick));
  connect(btnReset, &QPushButton::clicked, this,
          Reported(this, &ServerBufferSettingsDialog::ResetSettings));
  connect(buttons.btnHelp, &QPushButton::clicked, this,
          Reported(this, &ServerBufferSettingsDialog::btnHelpClick));
  CentreOnMainWindow(this);
  FormCreate();
}

QWidget* ServerBufferSettingsDialog::NewSettingsGroup() {
  auto* group = NewNamed<QGroupBox>(
      "grpSettings", QStringLiteral("Performance Boost Settings (Support Use Only)"), this);
  auto* advice = NewRichLabel("HTMLabel1",
                              "These settings <B>directly affect system performance</B> so it's "
                              "important that they are only changed under the advice of Norvalex "
                              "Software technical support.",
                              group);
  edtDirtyBufferFlushCheckInterval = NewNamed<NumericEdit>(
      "edtDirtyBufferFlushCheckInterval", group, std::numeric_limits<qint32>::min(),
      std::numeric_limits<qint32>::max(), NumericEdit::Display::Separated);
  edtDirtyBufferFlushCheckInterval->setMaximumWidth(kIntervalWidth);
  auto* intervalLabel = new QLabel(QStringLiteral("Dirty Buffer Flush Check Interval:"), group);
  intervalLabel->setBuddy(edtDirtyBufferFlushCheckInterval);
  auto* interval = new QHBoxLayout;
  interval->addWidget(intervalLabel);
  interval->addWidget(edtDirtyBufferFlushCheckInterval);
  interval->addWidget(new QLabel(QStringLiteral("secs"), group));
  interval->addStretch();

  grdBufferSettings =
      NewNamed<QTableWidget>("grdBufferSettings", 0, int(std::size(kHeaders)), group);
  for (int column = 0; column < int(std::size(kHeaders)); ++column)
    grdBufferSettings->setHorizontalHeaderItem(
        column, new QTableWidgetItem(QString::fromLatin1(kHeaders[column])));
  grdBufferSettings->verticalHeader()->hide();
  grdBufferSettings->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grdBufferSettings->horizontalHeader()->setSectionResizeMode(colFileDescription,
                                                              QHeaderView::Stretch);

  auto* column = new QVBoxLayout(group);
  column->addWidget(advice);
  column->addLayout(interval);
  column->addWidget(grdBufferSettings, 1);
  return group;
}

void ServerBufferSettingsDialog::FormCreate() {
  m_bufferList = DefaultBufferSettings();
  LoadSettings();
}

// In the order they are written: the switch, the interval, then the grid's rows cell by cell.
// The grid lists the default rows.
SettingBindings ServerBufferSettingsDialog::Settings() {
  SettingBindings bindings{{keys::FileIOBuffering, chkBuffering},
                           {keys::DirtyBufferFlushCheckInterval, edtDirtyBufferFlushCheckInterval}};
  for (int row = 0; row < grdBufferSettings->rowCount(); ++row) {
    int column = colBlockSize;
    for (const SettingRow& setting : BufferSettingRows(m_bufferList[std::size_t(row)]))
      bindings.emplace_back(setting, grdBufferSettings->item(row, column++));
  }
  return bindings;
}

// The grid starts from the default rows, which also stand for the keys not stored.
void ServerBufferSettingsDialog::LoadSettings() {
  FillGrid(m_bufferList);
  LoadSettingsInto(Settings());
}

void ServerBufferSettingsDialog::SaveSettings() {
  SaveSettingsFrom(Settings());
}

// The defaults go into the controls only; OK saves them, Cancel drops them.
void ServerBufferSettingsDialog::ResetSettings() {
  if (!ConfirmYesNo(QStringLiteral("Are you sure you want to reset these settings?"))) return;
  chkBuffering->setChecked(true);
  edtDirtyBufferFlushCheckInterval->SetValue(
      std::get<qint32>(keys::DirtyBufferFlushCheckInterval.Default));
  FillGrid(m_bufferList);
  ShowInformation(QStringLiteral("Settings have been reset to their default values."));
}

void ServerBufferSettingsDialog::FillGrid(const BufferSettingsList& rows) {
  UpdatesSuspended suspended(grdBufferSettings);
  grdBufferSettings->setRowCount(0);
  grdBufferSettings->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const BufferSettings& row = rows[i];
    grdBufferSettings->setItem(i, colFileDescription, FixedTextItem(row.Filename));
    grdBufferSettings->setItem(i, colBlockSize, NumberItem(row.BlockSize));
    grdBufferSettings->setItem(i, colMaxMemory, NumberItem(row.BufferSize));
    grdBufferSettings->setItem(i, colFlushAge, NumberItem(row.FlushAge));
    grdBufferSettings->setItem(i, colFlushToDisk, CheckItem(row.FlushToDisk));
  }
}

void ServerBufferSettingsDialog::btnOkClick() {
  SaveSettings();
  accept();
}

void ServerBufferSettingsDialog::btnHelpClick() {
  ShowHelpTopic(QStringLiteral("I_O-Buffering"));
}
