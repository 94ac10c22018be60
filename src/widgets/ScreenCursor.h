#pragma once
// The screen cursor as one program-wide setting (not a stack): busy shows the hourglass until
// the normal cursor is set again, by the action itself or by the next status tick.
void setHourglassCursor();
void setNormalCursor();

// Shows the hourglass for one scope and restores the normal cursor on every exit path.
class HourglassScope {
 public:
  HourglassScope() { setHourglassCursor(); }
  ~HourglassScope() { setNormalCursor(); }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;
};
