#pragma once
// The dashboard's heights: the product's pixel layout where the screen has room for it, else
// the steps between buttons and between Home's rows closed up (a high scaling on a small
// screen), so that every control, the status line and the address bar stay in view.
#include <algorithm>

namespace dashboard {
inline constexpr int kHeight = 547;
inline constexpr int kIPBarHeight = 27, kFooterHeight = 26, kHeaderHeight = 30;
inline constexpr int kButtonTop = 36, kButtonStep = 36, kButtonHeight = 30, kStatusStrip = 32;
inline constexpr int kHomeTop = 41, kHomeLine = 36, kLegendHeight = 64;
inline constexpr int kLeastStep = 28;  // buttons 26 high, 2 apart
inline constexpr int kStatusGap = 4;   // between the last button and the status line

struct Heights {
  int window = kHeight;
  int step = kButtonStep;  // from one button (or Home row) to the next
  int button = kButtonHeight;
  int body() const { return window - kIPBarHeight - kFooterHeight; }
  int page() const { return body() - kHeaderHeight; }
};

// For a window of at most room pixels whose fullest page has mostButtons buttons; no less than
// the closest steps need (the window scrolls then).
inline Heights heightsFor(int room, int mostButtons) {
  if (room >= kHeight) return {};
  const int fixed =
      kIPBarHeight + kFooterHeight + kHeaderHeight + kButtonTop + kStatusGap + kStatusStrip;
  const int least = fixed + (mostButtons - 1) * kLeastStep + kLeastStep - 2;
  Heights heights;
  heights.window = std::max(room, least);
  const int free = heights.window - fixed - kButtonHeight;
  heights.step = std::clamp(free / (mostButtons - 1), kLeastStep, kButtonStep);
  heights.button = std::min(kButtonHeight, heights.step - 2);
  return heights;
}
}  // namespace dashboard
