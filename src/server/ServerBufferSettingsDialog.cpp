#include "server/ServerBufferSettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

#include "settingsfiles/SettingKeys.h"
#include "system/HelpTopic.h"
#include "widgets/DialogButtons.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedWidget.h"
#include "widgets/NumericEdits.h"
#include "widgets/Reported.h"
#include "widgets/RichLabel.h"
#include "widgets/SettingBinding.h"
#include "widgets/UpdatesSuspended.h"

namespace {

constexpr int kRowHeight = 22;
constexpr int kIntervalWidth = 120;

// Grid columns, left to right; the numbers and the check box follow the order of a section's
// settings rows.
enum Column { colFileDescription, colBlockSize, colMaxMemory, colFlushAge, colFlushToDisk };
const char* const kHeaders[] = {"File Specification", "Block Size", "Buffer Size", "Flush Age",
                                "To Disk"};

// The number cells' editor takes every digit typed (a spin box drops those past its range without
// a word); a number outside the setting's range is refused with a message, and the cell keeps
// its value.
class WholeNumberDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
    return edit;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (ok && value >= std::numeric_limits<qint32>::min() &&
        value <= std::numeric_limits<qint32>::max()) {
      model->setData(index, qint32(value), Qt::EditRole);
      return;
    }
    if (text.isEmpty() || text == QLatin1String("-")) return;  // nothing typed: kept
    const QString message =
        QStringLiteral(
            "%1 does not fit the %2, which takes whole numbers from %3 to %4. The cell "
            "keeps %5.")
            .arg(text, model->headerData(index.column(), Qt::Horizontal).toString())
            .arg(std::numeric_limits<qint32>::min())
            .arg(std::numeric_limits<qint32>::max())
            .arg(index.data(Qt::EditRole).toString());
    // Said once the editor has closed: a box inside the commit would take its focus.
    QTimer::singleShot(0, parent(), [message] { showError(message); });
  }
};

QTableWidgetItem* numberItem(qint32 value) {
  auto* item = new QTableWidgetItem;
  item->setData(Qt::EditRole, value);  // edited as a whole number
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTableWidgetItem* checkItem(bool checked) {
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

QTableWidgetItem* fixedTextItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setToolTip(text);  // whole where the column cuts it
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

ServerBufferSettingsDialog::ServerBufferSettingsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Server Performance Boost"));
  setFixedSize(695, 568);
  auto* introduction = newRichLabel(
      "htmIntroduction",
      "<B>Performance Boost</B> can dramatically improve Ringlark performance by buffering some "
      "data in memory instead of constantly writing to the Server's hard-drive.",
      this);
  m_bufferingCheckBox =
      newNamed<QCheckBox>("chkBuffering", QStringLiteral("Enable Performance Boost"), this);
  const DialogButtons buttons(this);
  auto* resetButton = newNamed<QPushButton>("btnReset", QStringLiteral("Reset"), this);

  auto* top = new QVBoxLayout;
  top->addWidget(introduction);
  top->addWidget(m_bufferingCheckBox);
  auto* header = new QHBoxLayout;
  header->addLayout(top, 1);
  header->addLayout(buttons.column(resetButton));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(newSettingsGroup(), 1);
  // The buttons are made first but stand to the right: the settings come first.
  chainTabOrder({m_bufferingCheckBox, m_dirtyBufferFlushCheckIntervalEdit, m_bufferSettingsTable,
                 buttons.ok()});

  connect(buttons.ok(), &QPushButton::clicked, this,
          reported(this, &ServerBufferSettingsDialog::saveAndClose));
  connect(resetButton, &QPushButton::clicked, this,
          reported(this, &ServerBufferSettingsDialog::resetSettings));
  connect(buttons.help(), &QPushButton::clicked, this,
          reported(this, &ServerBufferSettingsDialog::showHelp));
  initialise();
}

QWidget* ServerBufferSettingsDialog::newSettingsGroup() {
  auto* group = newNamed<QGroupBox>(
      "grpSettings", QStringLiteral("Performance Boost Settings (Support Use Only)"), this);
  auto* advice = newRichLabel("HTMLabel1",
                              "These settings <B>directly affect system performance</B> so it's "
                              "important that they are only changed under the advice of Norvalex "
                              "Software technical support.",
                              group);
  m_dirtyBufferFlushCheckIntervalEdit = newNamed<NumericEdit>(
      "edtDirtyBufferFlushCheckInterval", group, std::numeric_limits<qint32>::min(),
      std::numeric_limits<qint32>::max(), NumericEdit::Display::Separated);
  m_dirtyBufferFlushCheckIntervalEdit->setMaximumWidth(kIntervalWidth);
  auto* intervalLabel = new QLabel(QStringLiteral("Dirty Buffer Flush Check Interval:"), group);
  intervalLabel->setBuddy(m_dirtyBufferFlushCheckIntervalEdit);
  auto* interval = new QHBoxLayout;
  interval->addWidget(intervalLabel);
  interval->addWidget(m_dirtyBufferFlushCheckIntervalEdit);
  interval->addWidget(new QLabel(QStringLiteral("secs"), group));
  interval->addStretch();

  m_bufferSettingsTable =
      newNamed<QTableWidget>("grdBufferSettings", 0, int(std::size(kHeaders)), group);
  for (int column = 0; column < int(std::size(kHeaders)); ++column)
    m_bufferSettingsTable->setHorizontalHeaderItem(
        column, new QTableWidgetItem(QString::fromLatin1(kHeaders[column])));
  m_bufferSettingsTable->setAccessibleName(QStringLiteral("Performance Boost Settings"));
  m_bufferSettingsTable->verticalHeader()->hide();
  auto* numbers = new WholeNumberDelegate(m_bufferSettingsTable);
  for (int column : {colBlockSize, colMaxMemory, colFlushAge})
    m_bufferSettingsTable->setItemDelegateForColumn(column, numbers);
  m_bufferSettingsTable->verticalHeader()->setDefaultSectionSize(kRowHeight);
  m_bufferSettingsTable->horizontalHeader()->setSectionResizeMode(colFileDescription,
                                                                  QHeaderView::Stretch);

  auto* column = new QVBoxLayout(group);
  column->addWidget(advice);
  column->addLayout(interval);
  column->addWidget(m_bufferSettingsTable, 1);
  return group;
}

void ServerBufferSettingsDialog::initialise() {
  m_bufferList = defaultBufferSettings();
  loadSettings();
}

// In the order they are written: the switch, the interval, then the grid's rows cell by cell.
// The grid lists the default rows.
SettingBindings ServerBufferSettingsDialog::settings() {
  SettingBindings bindings{
      {keys::fileIOBuffering, m_bufferingCheckBox},
      {keys::dirtyBufferFlushCheckInterval, m_dirtyBufferFlushCheckIntervalEdit}};
  for (int row = 0; row < m_bufferSettingsTable->rowCount(); ++row) {
    const BufferSettingRows rows = bufferSettingRows(m_bufferList[std::size_t(row)]);
    const auto cell = [&](int column) { return m_bufferSettingsTable->item(row, column); };
    bindings.insert(bindings.end(), {{rows.blockSize, cell(colBlockSize)},
                                     {rows.bufferSize, cell(colMaxMemory)},
                                     {rows.flushAge, cell(colFlushAge)},
                                     {rows.flushToDisk, cell(colFlushToDisk)}});
  }
  return bindings;
}

// The grid starts from the default rows, which also stand for the keys not stored.
void ServerBufferSettingsDialog::loadSettings() {
  fillGrid(m_bufferList);
  loadSettingsInto(settings());
}

void ServerBufferSettingsDialog::saveSettings() {
  saveSettingsFrom(settings());
}

// The defaults go into the controls only; OK saves them, Cancel drops them.
void ServerBufferSettingsDialog::resetSettings() {
  if (!confirmYesNo(QStringLiteral("Are you sure you want to reset these settings?"))) return;
  m_bufferingCheckBox->setChecked(true);
  m_dirtyBufferFlushCheckIntervalEdit->setValue(keys::dirtyBufferFlushCheckInterval.defaultValue);
  fillGrid(m_bufferList);
  showInformation(QStringLiteral("Settings have been reset to their default values."));
}

void ServerBufferSettingsDialog::fillGrid(const BufferSettingsList& rows) {
  UpdatesSuspended suspended(m_bufferSettingsTable);
  m_bufferSettingsTable->setRowCount(0);
  m_bufferSettingsTable->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const BufferSettings& row = rows[i];
    m_bufferSettingsTable->setItem(i, colFileDescription, fixedTextItem(row.filename));
    m_bufferSettingsTable->setItem(i, colBlockSize, numberItem(row.blockSize));
    m_bufferSettingsTable->setItem(i, colMaxMemory, numberItem(row.bufferSize));
    m_bufferSettingsTable->setItem(i, colFlushAge, numberItem(row.flushAge));
    m_bufferSettingsTable->setItem(i, colFlushToDisk, checkItem(row.flushToDisk));
  }
}

void ServerBufferSettingsDialog::saveAndClose() {
  saveSettings();
  accept();
}

void ServerBufferSettingsDialog::showHelp() {
  showHelpTopic(QStringLiteral("I_O-Buffering"));
}
