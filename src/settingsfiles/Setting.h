#pragma once
// One setting kept in a settings file: the file (in the settings folder), its section and key,
// and the default read when the key is missing or unreadable. The row's type is the type the
// value is stored as, so a row read, written or bound as another type does not compile.
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <concepts>
#include <variant>

// The types a settings file stores.
template <class T>
concept StoredSetting = std::same_as<T, bool> || std::same_as<T, qint32> ||
    std::same_as<T, QString> || std::same_as<T, QTime>;

// Where a setting is kept, whatever its type.
struct SettingPlace {
  QString file;
  QString section;
  QString key;
};

template <StoredSetting T>
struct Setting : SettingPlace {
  T defaultValue;
};

// A row of any type, still in its own (for tables of rows of mixed types).
using AnySetting = std::variant<const Setting<bool>*, const Setting<qint32>*,
                                const Setting<QString>*, const Setting<QTime>*>;

inline const SettingPlace& placeOf(const AnySetting& row) {
  return std::visit([](const SettingPlace* place) -> const SettingPlace& { return *place; }, row);
}
