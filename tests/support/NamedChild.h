#pragma once
// A window's child by its objectName, as the tests reach every control: a missing one ends the
// test at once with its name, instead of a null pointer later.
#include <QObject>
#include <QString>

template <class T>
T* child(QObject& parent, const QString& name) {
  T* found = parent.findChild<T*>(name);
  if (!found) qFatal("no child named %s", qPrintable(name));
  return found;
}
