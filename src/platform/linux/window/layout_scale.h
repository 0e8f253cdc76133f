#pragma once

#include <wx/window.h>

#include <algorithm>
#include <cmath>

namespace quenbo::linux_platform {

// The windows' sizes are given in pixels for the default font at 96 DPI, whose lines are this
// high; a larger text size or screen scale grows them in proportion.
inline constexpr double kDesignCharHeight = 17.0;

// How much larger than designed the window's text is drawn; never below 1.
inline double LayoutScale(const wxWindow& window) {
  return std::max(1.0, window.GetCharHeight() / kDesignCharHeight);
}

inline int Scaled(int pixels, double scale) {
  return static_cast<int>(std::lround(pixels * scale));
}

}  // namespace quenbo::linux_platform
