#pragma once
// What the notification area shows of the dashboard's shown rows: the worst state as a glyph,
// a tip listing each row's state, and how often a row may give a notice. No Qt widgets here, so
// the rule is tested on its own.
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "app/RowState.h"
#include "app/ServiceTable.h"

class TrayStatus {
 public:
  // The glyph (Glyphs.h) of the worst shown row: grey when one is not installed or unknown,
  // or before the first check; red when one is stopped or starting or stopping; green when all
  // run.
  int worstGlyph() const;
  QString toolTip() const;

  void update(Service row, RowState state);
  // A notice about the row may be shown now: it is shown on the dashboard, and had none in the
  // last minute. Counts the notice when it may.
  bool allowNotice(Service row, const QDateTime& now);

 private:
  struct Row {
    std::optional<RowState> shown;  // what the tip and glyph show; none before the first check
    QDateTime lastNotice;
  };
  PerService<Row> m_rows;
};
