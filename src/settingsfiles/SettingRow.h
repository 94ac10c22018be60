#pragma once
// One setting kept in a settings file: the file (in the settings folder), its section and key,
// and the default read when the key is missing or unreadable. The default's type is the type
// the value is stored as.
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <variant>

using SettingValue = std::variant<bool, qint32, QString, QTime>;

struct SettingRow {
  QString file;
  QString section;
  QString key;
  SettingValue defaultValue;
};
