// Popover: a small panel showing a content controller's view next to a rectangle of a screen,
// with an arrow pointing at it. It floats over the whole tree (the window) until the code
// dismisses it or the person taps outside it.
#pragma once

#include <memory>

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/View.h"
#include "ui/ViewController.h"

namespace plat::ui {

class PopoverDelegate;

// Where the arrow may point from the panel; a mask.
enum PopoverArrowDirection : unsigned {
  kPopoverArrowDirectionUp = 1U << 0,
  kPopoverArrowDirectionDown = 1U << 1,
  kPopoverArrowDirectionLeft = 1U << 2,
  kPopoverArrowDirectionRight = 1U << 3,
  kPopoverArrowDirectionAny = 0xFU,
};

class Popover : public std::enable_shared_from_this<Popover> {
 public:
  static constexpr double kArrowLength = 13;

  explicit Popover(std::shared_ptr<ViewController> content);
  ~Popover();
  Popover(const Popover&) = delete;
  Popover& operator=(const Popover&) = delete;

  [[nodiscard]] const std::shared_ptr<ViewController>& contentViewController() const noexcept { return content_; }
  [[nodiscard]] Size contentSize() const noexcept { return contentSize_; }
  void setContentSize(Size size) noexcept { contentSize_ = size; }
  [[nodiscard]] Color tintColor() const noexcept { return tintColor_; }
  void setTintColor(Color color) noexcept { tintColor_ = color; }
  [[nodiscard]] std::shared_ptr<PopoverDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PopoverDelegate> delegate) { delegate_ = std::move(delegate); }

  // Shows the panel by `rect` (in `view`'s coordinates) on the first side the mask allows where
  // it fits: below (arrow up), above, right (arrow left), left; below when none fits. Along the
  // side it is kept on screen. A shown popover moves.
  void presentFromRect(Rect rect, View& view, unsigned arrowDirections, bool animated);
  [[nodiscard]] bool isPopoverVisible() const noexcept { return panel_ != nullptr; }
  // The rectangle and mask of the latest presentation, in the view's coordinates.
  [[nodiscard]] Rect presentationRect() const noexcept { return presentationRect_; }
  [[nodiscard]] unsigned permittedArrowDirections() const noexcept { return permitted_; }
  // The side the arrow points from; 0 while not shown.
  [[nodiscard]] unsigned arrowDirection() const noexcept { return arrow_; }
  // The panel holding the content's view; null while not shown.
  [[nodiscard]] std::shared_ptr<View> panel() const noexcept { return panel_; }

  // Tells nobody.
  void dismissPopoverAnimated(bool animated);
  // What a tap outside the panel does: the popover closes and the delegate hears of it. False
  // when it is not shown.
  [[nodiscard]] bool dismissByTapOutside();

 private:
  // The panel's frame in the root's coordinates (`area` its bounds) for an arrow on `side`.
  [[nodiscard]] Rect placed(Rect target, unsigned side, Rect area) const;

  std::shared_ptr<ViewController> content_;
  Size contentSize_{320, 480};
  Color tintColor_ = Color::black();
  std::weak_ptr<PopoverDelegate> delegate_;
  std::shared_ptr<View> panel_;
  Rect presentationRect_;
  unsigned permitted_ = 0;
  unsigned arrow_ = 0;
};

}  // namespace plat::ui
