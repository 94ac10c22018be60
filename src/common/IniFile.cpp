#include "common/IniFile.h"

#include <QSet>
#include <algorithm>

#include "common/AtomicFile.h"
#include "common/LocaleTime.h"
#include "common/TextEncoding.h"

namespace {

using Entry = IniFile::Entry;
using Section = IniFile::Section;

// Spaces and control characters around names and values carry no meaning.
QStringView Trimmed(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= u' ') ++begin;
  while (end > begin && text[end - 1].unicode() <= u' ') --end;
  return text.sliced(begin, end - begin);
}

using Contents = IniFile::Contents;

// Names match without regard to case: the index holds them case-folded.
QString Folded(QStringView name) {
  return name.toString().toCaseFolded();
}

Section* FindSection(Contents& contents, QStringView name) {
  const auto found = contents.names.constFind(Folded(name));
  return found == contents.names.cend() ? nullptr : &contents.sections[*found];
}

Entry* FindEntry(Section& section, QStringView key) {
  const auto found = section.keys.constFind(Folded(key));
  return found == section.keys.cend() ? nullptr : &section.entries[*found];
}

// A section met again further down continues the first one.
Section& SectionNamed(Contents& contents, QStringView name) {
  if (Section* found = FindSection(contents, name)) return *found;
  contents.names.insert(Folded(name), contents.sections.size());
  contents.sections.push_back({name.toString(), {}, {}});
  return contents.sections.back();
}

void AddEntry(Section& section, QStringView key, QStringView value) {
  section.keys.insert(Folded(key), section.entries.size());
  section.entries.push_back({key.toString(), value.toString()});
}

// "[name]": the text up to the first "]".
QStringView SectionName(QStringView line) {
  const qsizetype close = line.indexOf(u']');
  return Trimmed(line.sliced(1, (close < 0 ? line.size() : close) - 1));
}

// "key=value"; a line without "=" or without a key holds nothing. The first value of a key wins.
void AddParsedEntry(Section& section, QStringView line) {
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return;
  const QStringView key = Trimmed(line.first(equals));
  if (key.isEmpty() || FindEntry(section, key)) return;
  AddEntry(section, key, Trimmed(line.sliced(equals + 1)));
}

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n';
}

// CR LF, LF and a lone CR each end a line; the empty line between CR and LF is skipped with the
// other empty lines.
template <class Visit>
void ForEachLine(QStringView text, Visit visit) {
  qsizetype begin = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsLineBreak(text[i])) continue;
    visit(text.sliced(begin, i - begin));
    begin = i + 1;
  }
}

Contents Parse(QStringView text) {
  Contents contents;
  Section* current = nullptr;  // lines before the first section are ignored
  ForEachLine(text, [&](QStringView rawLine) {
    const QStringView line = Trimmed(rawLine);
    if (line.isEmpty() || line.startsWith(u';')) return;
    // Sections only grow at the end, so a pointer into them stays good until the next one.
    if (line.startsWith(u'['))
      current = &SectionNamed(contents, SectionName(line));
    else if (current)
      AddParsedEntry(*current, line);
  });
  return contents;
}

// A written name or value stays on its line: each run of CR and LF becomes one space.
QString OneLine(const QString& text) {
  if (std::none_of(text.cbegin(), text.cend(), IsLineBreak)) return text;
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i]))
      result += text[i];
    else if (i == 0 || !IsLineBreak(text[i - 1]))
      result += u' ';
  }
  return result;
}

// Windows' ANSI code pages all hold ASCII: most names need no conversion to know.
QString ReadBack(const QString& name) {
  const bool ascii =
      std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
  return ascii ? name : AnsiReadBack(name);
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
      if (ReadBack(nameOf(item)) == nameOf(item)) m_taken.insert(Folded(nameOf(item)));
  }
  bool Writes(const QString& name) {
    const QString back = ReadBack(name);
    if (back == name) return true;
    return !m_taken.contains(Folded(back)) && (m_taken.insert(Folded(back)), true);
  }

 private:
  QSet<QString> m_taken;
};

QString Format(const Contents& contents) {
  const QLatin1String lineEnd("\r\n");
  QString text;
  ReadBackNames sections(contents.sections, [](const Section& s) { return s.name; });
  for (const Section& section : contents.sections) {
    if (!sections.Writes(section.name)) continue;
    text += u'[' + section.name + u']' + lineEnd;
    ReadBackNames keys(section.entries, [](const Entry& e) { return e.key; });
    for (const Entry& entry : section.entries)
      if (keys.Writes(entry.key)) text += entry.key + u'=' + entry.value + lineEnd;
    text += lineEnd;
  }
  return text;
}

bool AllDigits(QStringView text, int base) {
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
std::optional<qint32> ParseInteger(QStringView text) {
  const bool negative = text.startsWith(u'-');
  if (negative || text.startsWith(u'+')) text = text.sliced(1);
  int base = 10;
  if (text.startsWith(u'$') || text.startsWith(u"0x", Qt::CaseInsensitive)) {
    text = text.sliced(text.startsWith(u'$') ? 1 : 2);
    base = 16;
  }
  bool ok = false;
  const qulonglong magnitude = AllDigits(text, base) ? text.toULongLong(&ok, base) : 0;
  const qulonglong limit = base == 16 ? 0xFFFFFFFFull : negative ? 0x80000000ull : 0x7FFFFFFFull;
  if (!ok || magnitude > limit) return std::nullopt;
  const quint32 bits = quint32(magnitude);
  return qint32(negative ? 0u - bits : bits);
}

}  // namespace

IniFile::IniFile(const QString& nativePath, const QString& windowsPath)
    : m_nativePath(nativePath), m_windowsPath(windowsPath) {}

QStringList IniFile::ReadSections() {
  LoadOnce();
  QStringList names;
  for (const Section& section : m_contents.sections) names << section.name;
  return names;
}

QStringList IniFile::ReadSection(const QString& section) {
  LoadOnce();
  QStringList keys;
  if (const Section* found = FindSection(m_contents, OneLine(section)))
    for (const Entry& entry : found->entries) keys << entry.key;
  return keys;
}

QString IniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) {
  return Find(Section, Ident).value_or(Default);
}

void IniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
  Store(Section, Ident, Value);
}

qint32 IniFile::ReadInteger(const QString& Section, const QString& Ident, qint32 Default) {
  const std::optional<QString> text = Find(Section, Ident);
  return text ? ParseInteger(*text).value_or(Default) : Default;
}

void IniFile::WriteInteger(const QString& Section, const QString& Ident, qint32 Value) {
  Store(Section, Ident, QString::number(Value));
}

bool IniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void IniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
  WriteInteger(Section, Ident, Value ? 1 : 0);
}

QTime IniFile::ReadTime(const QString& Section, const QString& Ident, const QTime& Default) {
  const QTime time = ParseLongTime(Find(Section, Ident).value_or(QString()));
  return time.isValid() ? time : Default;
}

void IniFile::WriteTime(const QString& Section, const QString& Ident, const QTime& Value) {
  Store(Section, Ident, FormatLongTime(Value));
}

std::optional<QString> IniFile::Find(const QString& section, const QString& key) {
  LoadOnce();
  Section* found = FindSection(m_contents, OneLine(section));
  const Entry* entry = found ? FindEntry(*found, OneLine(key)) : nullptr;
  return entry ? std::optional<QString>(entry->value) : std::nullopt;
}

void IniFile::Store(const QString& section, const QString& key, const QString& value) {
  LoadOnce();
  Section& target = SectionNamed(m_contents, OneLine(section));
  if (Entry* entry = FindEntry(target, OneLine(key)))
    entry->value = OneLine(value);
  else
    AddEntry(target, OneLine(key), OneLine(value));
  if (m_updateCount > 0)
    m_modified = true;
  else
    Save();
}

void IniFile::BeginUpdate() {
  ++m_updateCount;
}

void IniFile::EndUpdate() {
  if (m_updateCount == 0 || --m_updateCount > 0 || !m_modified) return;
  Save();
  m_modified = false;
}

void IniFile::LoadOnce() {
  if (m_loaded) return;
  // A missing file reads as an empty one.
  const std::optional<QByteArray> bytes = ReadFileIfExists(m_nativePath, m_windowsPath);
  m_contents = bytes ? Parse(DecodeFileText(*bytes)) : Contents();
  m_loaded = true;
}

void IniFile::Save() const {
  ReplaceFileAtomically(m_nativePath, EncodeAnsiText(Format(m_contents)), m_windowsPath);
}
