#pragma once
#include <QDialog>

// The maker's rights notice; its year range ends with the current year.
QString rightsNotice();

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};
