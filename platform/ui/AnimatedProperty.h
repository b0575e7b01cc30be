// AnimatedProperty: the view properties whose changes inside an animation block are animated.
// The frame is derived, so a frame change animates the bounds and the centre.
#pragma once

namespace plat::ui {

enum class AnimatedProperty { Bounds, Center, Alpha, Transform, BackgroundColor };

}  // namespace plat::ui
