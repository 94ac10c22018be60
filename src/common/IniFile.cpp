#include "common/IniFile.h"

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

bool SameName(QStringView a, QStringView b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

Section* FindSection(std::vector<Section>& sections, QStringView name) {
  for (Section& section : sections)
    if (SameName(section.name, name)) return &section;
  return nullptr;
}

Entry* FindEntry(Section& section, QStringView key) {
  for (Entry& entry : section.entries)
    if (SameName(entry.key, key)) return &entry;
  return nullptr;
}

// A section met again further down continues the first one.
std::size_t SectionIndex(std::vector<Section>& sections, QStringView name) {
  if (Section* found = FindSection(sections, name)) return found - sections.data();
  sections.push_back({name.toString(), {}});
  return sections.size() - 1;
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
  section.entries.push_back({key.toString(), Trimmed(line.sliced(equals + 1)).toString()});
}

std::vector<Section> Parse(QStringView text) {
  std::vector<Section> sections;
  std::optional<std::size_t> current;  // lines before the first section are ignored
  for (QStringView rawLine : text.tokenize(u'\n')) {
    const QStringView line = Trimmed(rawLine);
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'['))
      current = SectionIndex(sections, SectionName(line));
    else if (current)
      AddParsedEntry(sections[*current], line);
  }
  return sections;
}

QString Format(const std::vector<Section>& sections) {
  const QLatin1String lineEnd("\r\n");
  QString text;
  for (const Section& section : sections) {
    text += u'[' + section.name + u']' + lineEnd;
    for (const Entry& entry : section.entries) text += entry.key + u'=' + entry.value + lineEnd;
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
    : FNativePath(nativePath), FWindowsPath(windowsPath) {}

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
  Section* found = FindSection(FSections, section);
  const Entry* entry = found ? FindEntry(*found, key) : nullptr;
  return entry ? std::optional<QString>(entry->value) : std::nullopt;
}

void IniFile::Store(const QString& section, const QString& key, const QString& value) {
  LoadOnce();
  Section& target = FSections[SectionIndex(FSections, section)];
  if (Entry* entry = FindEntry(target, key))
    entry->value = value;
  else
    target.entries.push_back({key, value});
  if (FUpdateCount > 0)
    FModified = true;
  else
    Save();
}

void IniFile::BeginUpdate() {
  ++FUpdateCount;
}

void IniFile::EndUpdate() {
  if (FUpdateCount == 0 || --FUpdateCount > 0 || !FModified) return;
  Save();
  FModified = false;
}

void IniFile::LoadOnce() {
  if (FLoaded) return;
  // A missing file reads as an empty one.
  const std::optional<QByteArray> bytes = ReadFileIfExists(FNativePath, FWindowsPath);
  FSections = bytes ? Parse(DecodeFileText(*bytes)) : std::vector<Section>();
  FLoaded = true;
}

void IniFile::Save() const {
  ReplaceFileAtomically(FNativePath, EncodeAnsiText(Format(FSections)), FWindowsPath);
}
