#pragma once
// F5 refreshes a window that shows what can change, as Windows' own windows do.
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

template <class Slot>
QShortcut* addRefreshKey(QWidget* window, Slot refresh) {
  auto* key = new QShortcut(QKeySequence::Refresh, window);
  key->setObjectName(QStringLiteral("RefreshKey"));
  QObject::connect(key, &QShortcut::activated, window, refresh);
  return key;
}
