#include "widgets/DialogButtons.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/NamedWidget.h"

DialogButtons NewDialogButtons(QDialog* dialog) {
  DialogButtons buttons{NewNamed<QPushButton>("btnOk", QStringLiteral("OK"), dialog),
                        NewNamed<QPushButton>("btnCancel", QStringLiteral("Cancel"), dialog),
                        NewNamed<QPushButton>("btnHelp", QStringLiteral("Help"), dialog)};
  buttons.btnOk->setDefault(true);
  QObject::connect(buttons.btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

QVBoxLayout* StackedButtons(std::initializer_list<QPushButton*> buttons) {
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

void SetTabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}
