#pragma once
// What the notification area shows of the dashboard's shown rows: the worst state as a glyph,
// a tip listing each row's state, and a notice when a row stops without this program having
// stopped it. No Qt widgets here, so the rule is tested on its own.
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "app/RowState.h"

class TrayStatus {
 public:
  // The glyph (Glyphs.h) of the worst shown row: grey when one is not installed or unknown,
  // or before the first check; red when one is stopped; green when all run.
  int WorstGlyph() const;
  QString ToolTip() const;

  // This program asked the row to stop: its next stop is expected, not reported.
  void ExpectStop(int row, const QDateTime& now);
  // Takes a row's checked state; returns the notice to show, if any.
  std::optional<QString> Update(int row, RowState state, const QDateTime& now);

 private:
  struct Row {
    std::optional<RowState> shown;  // what the tip and glyph show; none before the first check
    std::optional<RowState> known;  // the last state other than Unknown
    QDateTime stopExpectedUntil;
    QDateTime lastNotice;
  };
  std::array<Row, 8> FRows;
};
