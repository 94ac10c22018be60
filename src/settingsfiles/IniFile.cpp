#include "settingsfiles/IniFile.h"

#include <QSet>
#include <algorithm>

#include "system/AtomicFile.h"
#include "system/LocaleTime.h"
#include "system/TextEncoding.h"

namespace {

using Entry = IniFile::Entry;
using Section = IniFile::Section;

// Spaces and control characters around names and values carry no meaning.
QStringView trimmed(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= u' ') ++begin;
  while (end > begin && text[end - 1].unicode() <= u' ') --end;
  return text.sliced(begin, end - begin);
}

using Contents = IniFile::Contents;

// Names match without regard to case: the index holds them case-folded.
QString folded(QStringView name) {
  return name.toString().toCaseFolded();
}

Section* findSection(Contents& contents, QStringView name) {
  const auto found = contents.names.constFind(folded(name));
  return found == contents.names.cend() ? nullptr : &contents.sections[*found];
}

Entry* findEntry(Section& section, QStringView key) {
  const auto found = section.keys.constFind(folded(key));
  return found == section.keys.cend() ? nullptr : &section.entries[*found];
}

// A section met again further down continues the first one.
Section& sectionNamed(Contents& contents, QStringView name) {
  if (Section* found = findSection(contents, name)) return *found;
  contents.names.insert(folded(name), contents.sections.size());
  contents.sections.push_back({name.toString(), {}, {}});
  return contents.sections.back();
}

void addEntry(Section& section, QStringView key, QStringView value) {
  section.keys.insert(folded(key), section.entries.size());
  section.entries.push_back({key.toString(), value.toString()});
}

// "[name]": the text up to the first "]".
QStringView sectionName(QStringView line) {
  const qsizetype close = line.indexOf(u']');
  return trimmed(line.sliced(1, (close < 0 ? line.size() : close) - 1));
}

// "key=value"; a line without "=" or without a key holds nothing. The first value of a key wins.
void addParsedEntry(Section& section, QStringView line) {
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return;
  const QStringView key = trimmed(line.first(equals));
  if (key.isEmpty() || findEntry(section, key)) return;
  addEntry(section, key, trimmed(line.sliced(equals + 1)));
}

bool isLineBreak(QChar c) {
  return c == u'\r' || c == u'\n';
}

// CR LF, LF and a lone CR each end a line; the empty line between CR and LF is skipped with the
// other empty lines.
template <class Visit>
void forEachLine(QStringView text, Visit visit) {
  qsizetype begin = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isLineBreak(text[i])) continue;
    visit(text.sliced(begin, i - begin));
    begin = i + 1;
  }
}

Contents parse(QStringView text) {
  Contents contents;
  Section* current = nullptr;  // lines before the first section are ignored
  forEachLine(text, [&](QStringView rawLine) {
    const QStringView line = trimmed(rawLine);
    if (line.isEmpty() || line.startsWith(u';')) return;
    // Sections only grow at the end, so a pointer into them stays good until the next one.
    if (line.startsWith(u'['))
      current = &sectionNamed(contents, sectionName(line));
    else if (current)
      addParsedEntry(*current, line);
  });
  return contents;
}

// A written name or value stays on its line: each run of CR and LF becomes one space.
QString oneLine(const QString& text) {
  if (std::none_of(text.cbegin(), text.cend(), isLineBreak)) return text;
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isLineBreak(text[i]))
      result += text[i];
    else if (i == 0 || !isLineBreak(text[i - 1]))
      result += u' ';
  }
  return result;
}

// Windows' ANSI code pages all hold ASCII: most names need no conversion to know.
QString readBack(const QString& name) {
  const bool ascii =
      std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
  return ascii ? name : ansiReadBack(name);
}

// Names as they will read back; a name the code page cannot hold reads back otherwise and must
// not land on another one, whose keys would then read the values of the first (the first value
// of a key wins). Names that read back as themselves are taken first; an inexact one that would
// land on a taken name is left out (it could never be read under its own name anyway).
class ReadBackNames {
 public:
  template <class Items, class NameOf>
  ReadBackNames(const Items& items, NameOf nameOf) {
    for (const auto& item : items)
      if (readBack(nameOf(item)) == nameOf(item)) m_taken.insert(folded(nameOf(item)));
  }
  bool writes(const QString& name) {
    const QString back = readBack(name);
    if (back == name) return true;
    return !m_taken.contains(folded(back)) && (m_taken.insert(folded(back)), true);
  }

 private:
  QSet<QString> m_taken;
};

QString format(const Contents& contents) {
  const QLatin1String lineEnd("\r\n");
  QString text;
  ReadBackNames sections(contents.sections, [](const Section& s) { return s.name; });
  for (const Section& section : contents.sections) {
    if (!sections.writes(section.name)) continue;
    text += u'[' + section.name + u']' + lineEnd;
    ReadBackNames keys(section.entries, [](const Entry& e) { return e.key; });
    for (const Entry& entry : section.entries)
      if (keys.writes(entry.key)) text += entry.key + u'=' + entry.value + lineEnd;
    text += lineEnd;
  }
  return text;
}

bool allDigits(QStringView text, int base) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    const bool digit = c >= u'0' && c <= u'9';
    const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!digit && !(base == 16 && hexLetter)) return false;
  }
  return true;
}

// Decimal, or hexadecimal after "0x" or "$", with an optional sign. Hexadecimal takes the whole
// 32-bit pattern ("$FFFFFFFF" is -1).
std::optional<qint32> parseInteger(QStringView text) {
  const bool negative = text.startsWith(u'-');
  if (negative || text.startsWith(u'+')) text = text.sliced(1);
  int base = 10;
  if (text.startsWith(u'$') || text.startsWith(u"0x", Qt::CaseInsensitive)) {
    text = text.sliced(text.startsWith(u'$') ? 1 : 2);
    base = 16;
  }
  bool ok = false;
  const qulonglong magnitude = allDigits(text, base) ? text.toULongLong(&ok, base) : 0;
  const qulonglong limit = base == 16 ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
  if (!ok || magnitude > limit) return std::nullopt;
  const quint32 bits = quint32(magnitude);
  return qint32(negative ? 0u - bits : bits);
}

}  // namespace

IniFile::IniFile(const QString& nativePath, const QString& windowsPath)
    : m_nativePath(nativePath), m_windowsPath(windowsPath) {}

QStringList IniFile::readSections() {
  loadOnce();
  QStringList names;
  for (const Section& section : m_contents.sections) names << section.name;
  return names;
}

QStringList IniFile::readSection(const QString& section) {
  loadOnce();
  QStringList keys;
  if (const Section* found = findSection(m_contents, oneLine(section)))
    for (const Entry& entry : found->entries) keys << entry.key;
  return keys;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) {
  return find(section, key).value_or(defaultValue);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  store(section, key, value);
}

qint32 IniFile::readInteger(const QString& section, const QString& key, qint32 defaultValue) {
  const std::optional<QString> text = find(section, key);
  return text ? parseInteger(*text).value_or(defaultValue) : defaultValue;
}

void IniFile::writeInteger(const QString& section, const QString& key, qint32 value) {
  store(section, key, QString::number(value));
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) {
  return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
  writeInteger(section, key, value ? 1 : 0);
}

QTime IniFile::readTime(const QString& section, const QString& key, const QTime& defaultValue) {
  const QTime time = parseLongTime(find(section, key).value_or(QString()));
  return time.isValid() ? time : defaultValue;
}

void IniFile::writeTime(const QString& section, const QString& key, const QTime& value) {
  store(section, key, formatLongTime(value));
}

std::optional<QString> IniFile::find(const QString& section, const QString& key) {
  loadOnce();
  Section* found = findSection(m_contents, oneLine(section));
  const Entry* entry = found ? findEntry(*found, oneLine(key)) : nullptr;
  return entry ? std::optional<QString>(entry->value) : std::nullopt;
}

void IniFile::store(const QString& section, const QString& key, const QString& value) {
  loadOnce();
  Section& target = sectionNamed(m_contents, oneLine(section));
  if (Entry* entry = findEntry(target, oneLine(key)))
    entry->value = oneLine(value);
  else
    addEntry(target, oneLine(key), oneLine(value));
  if (m_updateCount > 0)
    m_modified = true;
  else
    save();
}

void IniFile::beginUpdate() {
  ++m_updateCount;
}

void IniFile::endUpdate() {
  if (m_updateCount == 0 || --m_updateCount > 0 || !m_modified) return;
  save();
  m_modified = false;
}

void IniFile::loadOnce() {
  if (m_loaded) return;
  // A missing file reads as an empty one.
  const std::optional<QByteArray> bytes = readFileIfExists(m_nativePath, m_windowsPath, kSettingsFileLimit);
  m_contents = bytes ? parse(decodeFileText(*bytes)) : Contents();
  m_loaded = true;
}

void IniFile::save() const {
  replaceFileAtomically(m_nativePath, encodeAnsiText(format(m_contents)), m_windowsPath);
}
