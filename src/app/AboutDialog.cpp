#include "app/AboutDialog.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/NamedWidget.h"

namespace {
constexpr int kFirstYear = 2005;

QString shortVersion() {
  return QCoreApplication::applicationVersion().section('.', 0, 2);
}
}  // namespace

QString rightsNotice() {
  return QStringLiteral("Copyright \u00A9 %1-%2 Norvalex Software. All rights reserved.")
      .arg(kFirstYear)
      .arg(QDate::currentDate().year());
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setWindowTitle(QStringLiteral("About Ringlark 5 Control Center"));
  setFixedSize(457, 157);
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Control Center"), this);
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 29px;"));
  auto* version = newNamed<QLabel>("lblVersion", QStringLiteral("Version ") + shortVersion(), this);
  version->setStyleSheet(QStringLiteral("font-weight: bold;"));
  version->setAlignment(Qt::AlignHCenter);
  auto* rights = new QLabel(rightsNotice(), this);
  rights->setAlignment(Qt::AlignHCenter);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addWidget(version);
  layout->addWidget(rights);
  layout->addWidget(close, 0, Qt::AlignHCenter);
}
