#pragma once
// Stands in for the template file dialogs while alive: records every dialog the program asks
// for and answers with the next queued Windows path (empty, as a cancelled dialog, when none is
// left).
#include <QStringList>
#include <vector>

#include "courierbay/TemplateFileDialog.h"

class TemplateDialogAnswers {
 public:
  explicit TemplateDialogAnswers(QStringList answers = {})
      : answers_(std::move(answers)), saved_(templateFileChooser()) {
    templateFileChooser() = [this](const TemplateFileDialog& dialog) {
      asked.push_back(dialog);
      return answers_.isEmpty() ? QString() : answers_.takeFirst();
    };
  }
  ~TemplateDialogAnswers() { templateFileChooser() = saved_; }
  TemplateDialogAnswers(const TemplateDialogAnswers&) = delete;
  TemplateDialogAnswers& operator=(const TemplateDialogAnswers&) = delete;

  void queue(const QString& answer) { answers_ << answer; }

  std::vector<TemplateFileDialog> asked;

 private:
  QStringList answers_;
  TemplateFileChooser saved_;
};
