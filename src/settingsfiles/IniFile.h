#pragma once
// A settings file in INI form, held in memory: read whole on first use, saved whole after every
// change (or once, at the end of an update). Section and key names match without regard to case
// and keep their first-seen order. Lines may end in CR LF, LF or CR; saves end them in CR LF.
// Line breaks inside a written name or value become one space each run, so no value can ever
// start another key or section.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QtGlobal>
#include <optional>
#include <vector>

class IniFile {
 public:
  struct Entry {
    QString key;
    QString value;
  };
  struct Section {
    QString name;
    std::vector<Entry> entries;
    QHash<QString, std::size_t> keys;  // case-folded key -> its entry
  };
  // Sections in first-seen order, found by case-folded name.
  struct Contents {
    std::vector<Section> sections;
    QHash<QString, std::size_t> names;
  };

  // windowsPath names the file in error messages.
  IniFile(const QString& nativePath, const QString& windowsPath);

  // The section names, and a section's key names, in their order.
  QStringList readSections();
  QStringList readSection(const QString& section);
  QString readString(const QString& section, const QString& key, const QString& defaultValue);
  void writeString(const QString& section, const QString& key, const QString& value);
  qint32 readInteger(const QString& section, const QString& key, qint32 defaultValue);
  void writeInteger(const QString& section, const QString& key, qint32 value);
  bool readBool(const QString& section, const QString& key, bool defaultValue);
  void writeBool(const QString& section, const QString& key, bool value);
  QTime readTime(const QString& section, const QString& key, const QTime& defaultValue);
  void writeTime(const QString& section, const QString& key, const QTime& value);

  // Between beginUpdate and the matching endUpdate (they nest) writes only change the picture in
  // memory; the outermost endUpdate saves it in one replace when anything was written. An update
  // never ended (an exception on the way) saves nothing.
  void beginUpdate();
  void endUpdate();

 private:
  std::optional<QString> find(const QString& section, const QString& key);
  void store(const QString& section, const QString& key, const QString& value);
  void loadOnce();
  void save() const;

  QString m_nativePath;
  QString m_windowsPath;
  Contents m_contents;
  bool m_loaded = false;
  int m_updateCount = 0;
  bool m_modified = false;  // written during the current update
};
