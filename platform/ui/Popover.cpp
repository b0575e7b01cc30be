/*
 * Shows a content controller's view in a panel added to the root view of the view it is presented
 * from. The arrow is the first permitted side, in the order up, down, left, right, whose panel
 * fits wholly in the root's bounds. Presenting again first dismisses, and showing and removing are
 * both wrapped in the content's appearance transitions. A tap outside dismisses and then tells the
 * delegate.
 */
#include "ui/Popover.h"

#include <algorithm>
#include <array>

#include "ui/PopoverDelegate.h"

namespace plat::ui {

Popover::Popover(std::shared_ptr<ViewController> content) : content_(std::move(content)) {}

// A popover nobody holds any more takes its panel off the screen.
Popover::~Popover() { dismissPopoverAnimated(false); }

void Popover::presentFromRect(Rect rect, View& view, unsigned arrowDirections, bool animated) {
  // A popover already shown is taken down first, so it never has two panels.
  dismissPopoverAnimated(false);
  presentationRect_ = rect;
  permitted_ = arrowDirections;
  const auto root = std::const_pointer_cast<View>(view.root());
  const Rect target = view.convertRect(rect, nullptr);
  const Rect area = root->bounds();
  constexpr std::array<unsigned, 4> kOrder = {kPopoverArrowDirectionUp, kPopoverArrowDirectionDown,
                                              kPopoverArrowDirectionLeft, kPopoverArrowDirectionRight};
  // Up is used when no permitted side fits, or when no side is permitted at all.
  arrow_ = kPopoverArrowDirectionUp;
  for (const unsigned side : kOrder) {
    if ((arrowDirections & side) == 0) continue;
    const Rect frame = placed(target, side, area);
    if (frame.minX() >= area.minX() && frame.minY() >= area.minY() && frame.maxX() <= area.maxX() &&
        frame.maxY() <= area.maxY()) {
      arrow_ = side;
      break;
    }
  }
  // The panel may still overflow the root when the fallback side did not fit.
  panel_ = View::make(placed(target, arrow_, area));
  panel_->setBackgroundColor(tintColor_);
  const auto shown = content_->view();
  shown->setFrame({{0, 0}, contentSize_});
  // The transition begins before the view goes into the panel and ends once the panel is on the
  // root, so the callbacks bracket its going on screen.
  content_->beginAppearanceTransition(true, animated);
  panel_->addSubview(shown);
  root->addSubview(panel_);
  content_->endAppearanceTransition();
}

void Popover::dismissPopoverAnimated(bool animated) {
  if (!panel_) return;
  content_->beginAppearanceTransition(false, animated);
  panel_->removeFromSuperview();
  panel_.reset();
  // An arrow of 0 marks a popover that is not shown.
  arrow_ = 0;
  content_->view()->removeFromSuperview();
  content_->endAppearanceTransition();
}

bool Popover::dismissByTapOutside() {
  if (!panel_) return false;
  // The delegate may drop the last reference to the popover.
  const auto self = shared_from_this();
  dismissPopoverAnimated(true);
  if (auto listener = delegate()) listener->popoverDidDismiss(*this);
  return true;
}

Rect Popover::placed(Rect target, unsigned side, Rect area) const {
  const Size size = contentSize_;
  const auto along = [](double centre, double length, double from, double to) {
    // Centres the panel on the target, then pulls it back inside the area: centre 20, length 100
    // and area 0 to 320 give min(-30, 220) = -30, raised to 0.
    return std::max(from, std::min(centre - length / 2, to - length));
  };
  const double x = along(target.midX(), size.width, area.minX(), area.maxX());
  const double y = along(target.midY(), size.height, area.minY(), area.maxY());
  switch (side) {
    case kPopoverArrowDirectionDown:
      // An arrow pointing down puts the panel above the target; the default, up, puts it below.
      return {{x, target.minY() - kArrowLength - size.height}, size};
    case kPopoverArrowDirectionLeft:
      // Left and right arrows put the panel beside the target, centred vertically on it.
      return {{target.maxX() + kArrowLength, y}, size};
    case kPopoverArrowDirectionRight:
      return {{target.minX() - kArrowLength - size.width, y}, size};
    default:
      return {{x, target.maxY() + kArrowLength}, size};
  }
}

}  // namespace plat::ui
