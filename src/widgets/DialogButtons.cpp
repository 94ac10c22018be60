#include "widgets/DialogButtons.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/NamedWidget.h"

DialogButtons newDialogButtons(QDialog* dialog) {
  DialogButtons buttons{newNamed<QPushButton>("btnOk", QStringLiteral("OK"), dialog),
                        newNamed<QPushButton>("btnCancel", QStringLiteral("Cancel"), dialog),
                        newNamed<QPushButton>("btnHelp", QStringLiteral("Help"), dialog)};
  buttons.m_okButton->setDefault(true);
  QObject::connect(buttons.m_cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

QVBoxLayout* stackedButtons(std::initializer_list<QPushButton*> buttons) {
  auto* column = new QVBoxLayout;
  QWidget* previous = nullptr;
  for (QPushButton* button : buttons) {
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
