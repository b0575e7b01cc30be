// SwipeGestureRecognizer: a quick stroke of the finger in one of the allowed directions. Ends
// as soon as the finger has gone far enough, mostly along the direction, soon enough after it
// went down on the main run loop's clock; fails otherwise.
#pragma once

#include "ui/GestureRecognizer.h"

namespace plat::ui {

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  // Flags: a recogniser may allow several directions.
  enum Direction : unsigned {
    kDirectionRight = 1U << 0,
    kDirectionLeft = 1U << 1,
    kDirectionUp = 1U << 2,
    kDirectionDown = 1U << 3,
  };
  // Points the finger must travel along the direction.
  static constexpr double kMinimumDistance = 50;
  // Seconds from touch down within which it must get there.
  static constexpr double kMaximumDuration = 0.5;

  [[nodiscard]] unsigned direction() const noexcept { return direction_; }
  void setDirection(unsigned direction) noexcept { direction_ = direction; }

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

 private:
  [[nodiscard]] bool strokeReaches(Point at) const;

  unsigned direction_ = kDirectionRight;
  Point start_;
  double startTime_ = 0;
};

}  // namespace plat::ui
