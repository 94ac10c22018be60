#include "app/TrayStatus.h"

#include <QStringList>

#include "app/DashboardRows.h"
#include "common/LocaleTime.h"
#include "services/ServiceCatalogue.h"
#include "widgets/Glyphs.h"

namespace {
// A stop this program asked for may take this long to show.
constexpr qint64 kStopExpectedSeconds = 120;
// At most one notice per service in this time.
constexpr qint64 kNoticeIntervalSeconds = 60;

bool Shown(int row) {
  return kServiceCatalogue[std::size_t(row)].shown;
}

QString Notice(int row, RowState state, const QDateTime& now) {
  const QString caption = DashboardRows()[std::size_t(row)].homeCaption;
  const QString time = FormatLongTime(now.time());
  return state == RowState::NotInstalled
             ? QStringLiteral("%1 stopped at %2 and is no longer installed.").arg(caption, time)
             : QStringLiteral("%1 stopped at %2.").arg(caption, time);
}
}  // namespace

int TrayStatus::WorstGlyph() const {
  int worst = glyphRunning;
  for (int row = 0; row < int(FRows.size()); ++row) {
    if (!Shown(row)) continue;
    const auto& state = FRows[std::size_t(row)].shown;
    if (!state || *state == RowState::NotInstalled || *state == RowState::Unknown)
      return glyphNotInstalled;
    if (*state == RowState::Stopped) worst = glyphStopped;
  }
  return worst;
}

// One line per state, naming its rows: Windows shows no more than 127 characters of a tip, which
// a line per row would pass.
QString TrayStatus::ToolTip() const {
  static const std::pair<RowState, const char*> groups[] = {
      {RowState::Running, "Running"},
      {RowState::Stopped, "Stopped"},
      {RowState::NotInstalled, "Not installed"},
      {RowState::Unknown, "Status unknown"}};
  QStringList lines;
  for (const auto& [state, title] : groups) {
    QStringList names;
    for (int row = 0; row < int(FRows.size()); ++row)
      if (Shown(row) && FRows[std::size_t(row)].shown == state)
        names << QString::fromLatin1(kServiceCatalogue[std::size_t(row)].caption);
    if (!names.isEmpty())
      lines << QStringLiteral("%1: %2").arg(QString::fromLatin1(title),
                                            names.join(QStringLiteral(", ")));
  }
  return lines.isEmpty() ? QStringLiteral("Checking service status...")
                         : lines.join(QLatin1Char('\n'));
}

void TrayStatus::ExpectStop(int row, const QDateTime& now) {
  FRows.at(std::size_t(row)).stopExpectedUntil = now.addSecs(kStopExpectedSeconds);
}

std::optional<QString> TrayStatus::Update(int row, RowState state, const QDateTime& now) {
  Row& entry = FRows.at(std::size_t(row));
  entry.shown = state;
  if (state == RowState::Unknown) return std::nullopt;  // judged when the state is known again
  const bool wasRunning = entry.known == RowState::Running;
  entry.known = state;
  if (state == RowState::Running) return std::nullopt;
  const bool expected = entry.stopExpectedUntil.isValid() && now <= entry.stopExpectedUntil;
  entry.stopExpectedUntil = QDateTime();  // a stop, expected or not, ends the expectation
  if (!wasRunning || expected || !Shown(row)) return std::nullopt;
  if (entry.lastNotice.isValid() && entry.lastNotice.secsTo(now) < kNoticeIntervalSeconds)
    return std::nullopt;
  entry.lastNotice = now;
  return Notice(row, state, now);
}
