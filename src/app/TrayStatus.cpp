#include "app/TrayStatus.h"

#include <QStringList>

#include "app/ServiceTable.h"
#include "widgets/Glyphs.h"

namespace {
// At most one notice per service in this time.
constexpr qint64 kNoticeIntervalSeconds = 60;

bool shown(Service row) {
  return serviceRow(row).shown;
}
}  // namespace

int TrayStatus::worstGlyph() const {
  int worst = glyphRunning;
  for (Service row : kServices) {
    if (!shown(row)) continue;
    const auto& state = m_rows[row].shown;
    if (!state || *state == RowState::NotInstalled || *state == RowState::Unknown)
      return glyphNotInstalled;
    if (*state != RowState::Running) worst = glyphStopped;  // stopped, or a start or stop pending
  }
  return worst;
}

// One line per state, naming its rows: Windows shows no more than 127 characters of a tip, which
// a line per row would pass.
QString TrayStatus::toolTip() const {
  static const std::pair<RowState, const char*> groups[] = {
      {RowState::Running, "Running"},
      {RowState::Starting, pendingName(RowState::Starting)},
      {RowState::Stopping, pendingName(RowState::Stopping)},
      {RowState::Stopped, "Stopped"},
      {RowState::NotInstalled, "Not installed"},
      {RowState::Unknown, "Status unknown"}};
  QStringList lines;
  for (const auto& [state, title] : groups) {
    QStringList names;
    for (Service row : kServices)
      if (shown(row) && m_rows[row].shown == state)
        names << QString::fromLatin1(serviceRow(row).caption);
    if (!names.isEmpty())
      lines << QStringLiteral("%1: %2").arg(QString::fromLatin1(title),
                                            names.join(QStringLiteral(", ")));
  }
  return lines.isEmpty() ? QStringLiteral("Checking service status...")
                         : lines.join(QLatin1Char('\n'));
}

void TrayStatus::update(Service row, RowState state) {
  m_rows[row].shown = state;
}

bool TrayStatus::allowNotice(Service row, const QDateTime& now) {
  Row& entry = m_rows[row];
  if (!shown(row)) return false;
  if (entry.lastNotice.isValid() && entry.lastNotice.secsTo(now) < kNoticeIntervalSeconds)
    return false;
  entry.lastNotice = now;
  return true;
}
