// TouchSeam: drivers for gestures and sliders: run a recogniser's targets as if it recognised,
// and real touches for swipes, double taps and slider drags, timed on the manual clock.
#pragma once

#include "ui/GestureRecognizer.h"
#include "ui/Slider.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/View.h"

namespace jqtest {

// The recogniser moves to `state` and runs its targets, with no touch: for tests of screens
// that only care what the gesture does.
void fire(plat::ui::GestureRecognizer& recognizer, plat::ui::GestureRecognizer::State state);

// A finger down on the view's centre (not hit-tested), stroked 100 points in `direction` (one
// of the recogniser's flags) at once, then lifted.
void swipe(plat::ui::View& view, plat::ui::SwipeGestureRecognizer::Direction direction);

// Two taps on the view's centre (not hit-tested), the second 0.1 s after the first lifted on
// the main run loop's clock.
void doubleTap(plat::ui::View& view);

// A finger down on the thumb, dragged to where the thumb shows `value` (clamped), then lifted.
// Not hit-tested; a disabled slider ignores it.
void dragSlider(plat::ui::Slider& slider, double value);

}  // namespace jqtest
