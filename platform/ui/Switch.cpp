#include "ui/Switch.h"

#include <algorithm>

#include "ui/DrawContext.h"

namespace plat::ui {

Switch::Switch(Rect frame) : Control(frame) {
  // The switch reacts to its own taps for its whole life, so the id is never needed.
  static_cast<void>(addTarget([](Control& self) { static_cast<Switch&>(self).toggleByTap(); },
                              kControlEventTouchUpInside));
}

void Switch::setOn(bool on, bool /*animated*/) noexcept { on_ = on; }

void Switch::toggleByTap() {
  if (!isEnabled()) return;
  on_ = !on_;
  sendActionsForControlEvents(kControlEventValueChanged);
}

void Switch::drawRect(Rect /*rect*/, DrawContext& context) const {
  const Rect track = bounds();
  const double radius = track.height() / 2;
  const Color off = Color::fromRGB255(229, 229, 229);
  const double alpha = isEnabled() ? 1 : 0.5;
  context.fillRoundedRect(track, radius, (on_ ? onTintColor_ : off).withAlpha(alpha));
  // The knob sits inside the track, at the end that shows the value.
  const double inset = 2;
  const double knob = std::max(0.0, track.height() - 2 * inset);
  const double x = on_ ? track.maxX() - inset - knob : track.minX() + inset;
  context.fillRoundedRect({{x, track.minY() + inset}, {knob, knob}}, knob / 2,
                          Color::white().withAlpha(alpha));
}

}  // namespace plat::ui
