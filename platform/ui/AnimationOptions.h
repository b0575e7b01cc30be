// AnimationOptions: how a view animation is timed. Recorded only: nothing interpolates.
#pragma once

namespace plat::ui {

struct AnimationOptions {
  bool easeIn = false;
  bool easeOut = false;
  bool beginFromCurrentState = false;
  friend constexpr bool operator==(const AnimationOptions&, const AnimationOptions&) = default;
};

}  // namespace plat::ui
