#pragma once
// Shared steps of the main window's tests: a temporary machine, the window on it, one poll.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "app/MainWindow.h"
#include "support/NamedChild.h"
#include "support/TestMachine.h"
#include "widgets/GlyphLabel.h"

// Runs one status tick and what it posted.
inline void pollOnce(MainWindow& window) {
  window.pollServices();
  QCoreApplication::processEvents();
}

inline QPushButton* namedButton(QObject& window, const QString& name) {
  return child<QPushButton>(window, name);
}
inline GlyphLabel* statusLabel(QObject& window, const QString& infix) {
  return child<GlyphLabel>(window, QStringLiteral("lbl%1Status").arg(infix));
}

// Registers a service on the machine, with or without its program file.
inline void registerService(TestMachine& machine, const char* serviceName, const char* executable,
                            bool withProgram) {
  const std::wstring exe = QString(executable).toStdWString();
  if (withProgram) machine.installStandin(QString(executable).section('\\', -1).toStdString(), exe);
  machine.host().createService(QString(serviceName).toStdWString(), exe);
}
