#pragma once
// The message template editor: edits one template file of the Courierbay service, offers the
// placeholders of a phone or a text message for insertion, and keeps the file's encoding. The
// email, SMS and Pushover editors are this one window with their row of TemplateEditorKind.
#include <QDialog>
#include <QStringConverter>
#include <memory>
#include <optional>

#include "courierbay/TemplateEditorKind.h"
#include "widgets/WindowPlacement.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;
class TemplateMemo;

class TemplateEditorDialog : public QDialog {
  Q_OBJECT

 public:
  // messageType 0 offers the phone-message tags, any other value the text-message tags. A
  // template file that does not exist is ignored: the editor then starts without a file.
  TemplateEditorDialog(const TemplateEditorKind& kind, QWidget* owner,
                       const QString& templateFileName, int messageType);

  // The file the editor ended with; empty when it has none.
  QString templateFilename() const { return m_templateFilename; }
  Placement placement() const {
    return m_kind.centredOnScreen ? Placement::OnScreen : Placement::OnMainWindow;
  }

 public slots:
  void reject() override;  // Escape goes through the close check too

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QToolBar* createToolBar();
  QWidget* createBottomPanel();
  QAction* addToolAction(QToolBar* bar, const char* name, const QString& caption,
                         const QString& hint, bool hintAsToolTip, int icon);

  void loadTemplate(const QString& fileName);
  bool writeTemplate(const QString& fileName);
  bool keepLosingCharacters(const QStringList& lacking);
  QString folderOfTemplate() const;
  void updateCaption();
  void onTemplateChanged();
  void onMessageTypeChanged();
  void insertTag();

  void actNewExecute();
  void actOpenExecute();
  bool actSaveExecute();
  void actSaveAsExecute();
  void actHelpExecute();
  bool canClose();

  const TemplateEditorKind& m_kind;
  QString m_templateFilename;
  std::optional<QStringConverter::Encoding> m_encoding;  // of the file last read; none for ANSI

  QAction* m_newAction = nullptr;
  QAction* m_openAction = nullptr;
  QAction* m_saveAction = nullptr;
  QAction* m_saveAsAction = nullptr;
  QAction* m_closeAction = nullptr;
  QAction* m_helpAction = nullptr;
  QLabel* m_charactersLeftLabel = nullptr;
  TemplateMemo* m_templateEdit = nullptr;
  QComboBox* m_messageTypeCombo = nullptr;
  QComboBox* m_templateTagsCombo = nullptr;
  QPushButton* m_insertButton = nullptr;
};

// One of the product's three editors: the editor with its kind.
template <const TemplateEditorKind& Kind>
class TemplateEditorOf final : public TemplateEditorDialog {
 public:
  TemplateEditorOf(QWidget* owner, const QString& templateFileName, int messageType)
      : TemplateEditorDialog(Kind, owner, templateFileName, messageType) {}

  static std::unique_ptr<TemplateEditorDialog> createEx(QWidget* owner,
                                                        const QString& templateFileName,
                                                        int messageType) {
    return std::make_unique<TemplateEditorOf>(owner, templateFileName, messageType);
  }
};
