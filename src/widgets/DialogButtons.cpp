#include "widgets/DialogButtons.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/NamedWidget.h"

DialogButtons::DialogButtons(QDialog* dialog)
    : m_ok(newNamed<QPushButton>("btnOk", QStringLiteral("OK"), dialog)),
      m_cancel(newNamed<QPushButton>("btnCancel", QStringLiteral("Cancel"), dialog)),
      m_help(newNamed<QPushButton>("btnHelp", QStringLiteral("Help"), dialog)) {
  m_ok->setDefault(true);
  QObject::connect(m_cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QVBoxLayout* DialogButtons::column(QPushButton* extra) const {
  auto* column = new QVBoxLayout;
  QWidget* previous = nullptr;
  for (QPushButton* button : {m_ok, m_cancel, extra, m_help}) {
    if (!button) continue;
    column->addWidget(button);
    if (previous) QWidget::setTabOrder(previous, button);
    previous = button;
  }
  column->addStretch();
  return column;
}

void chainTabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}
