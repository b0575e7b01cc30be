// Animation: a layer animation as recorded by Layer::addAnimation. Nothing interpolates; the
// record is what the renderer and tests read.
#pragma once

#include <limits>
#include <string>

namespace plat::ui {

struct Animation {
  // Repeats without end; such an animation stays on its layer until removed.
  static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

  std::string keyPath;
  double duration = 0.25;
  double from = 0;
  double to = 0;
  // Under 1 plays once, as the phone treats 0.
  double repeatCount = 0;
  friend bool operator==(const Animation&, const Animation&) = default;
};

}  // namespace plat::ui
