// EdgeInsets: the margins a scroll view adds around its content, or a layout keeps inside a
// section, in points.
#pragma once

namespace plat::ui {

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

}  // namespace plat::ui
