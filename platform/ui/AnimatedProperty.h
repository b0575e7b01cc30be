// AnimatedProperty: the view properties whose changes inside an animation block are animated.
// The frame is derived, so a frame change animates the bounds and the centre; a scroll view's
// insets are animated too.
#pragma once

namespace plat::ui {

enum class AnimatedProperty { Bounds, Center, Alpha, Transform, BackgroundColor, ContentInset, ScrollIndicatorInsets };

}  // namespace plat::ui
