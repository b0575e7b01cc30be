/*
 * Keeps a tree of views. Each view owns its subviews through shared pointers and knows its parent
 * only weakly. Geometry is stored as bounds plus a centre under a transform, and frames and point
 * conversions come from those. A change of bounds size marks the view for layout and autoresizes
 * its subviews by their masks, and layoutIfNeeded later walks the tree. Hit testing, touch and
 * motion forwarding, first-responder changes and per-property animation tracking all go through
 * the superview and the window found by walking up.
 */
#include "ui/View.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/GestureRecognizer.h"
#include "ui/Keyboard.h"
#include "ui/Window.h"

namespace plat::ui {

std::shared_ptr<View> View::make(Rect frame) { return std::make_shared<View>(frame); }

// The frame's origin moves into the centre: a frame at (10, 20) of size 100 by 40 gives bounds {0,
// 0, 100, 40} and centre (60, 40).
View::View(Rect frame) : bounds_{{0, 0}, frame.size}, center_(frame.center()) {}

View::~View() {
  // Subviews may outlive this view through other owners; they must not see a dangling parent.
  for (const auto& view : subviews_) view->superview_.reset();
}

Rect View::frame() const noexcept {
  // The bounds' size is laid around the origin, transformed, then moved to the centre. With an
  // identity transform, centre (60, 40) and size 100 by 40 give back (10, 20, 100, 40).
  const Rect local{{-bounds_.width() / 2, -bounds_.height() / 2}, bounds_.size};
  return transform().concat(Affine::translation(center_.x, center_.y)).apply(local);
}

void View::setFrame(Rect frame) {
  // The phone leaves the frame of a transformed view undefined; keeping the size untransformed
  // makes setFrame(frame()) a no-op for a plain translation.
  noteChange(AnimatedProperty::Center);
  center_ = frame.center();
  setBounds({bounds_.origin, frame.size});
}

void View::setBounds(Rect bounds) {
  noteChange(AnimatedProperty::Bounds);
  const Size oldSize = bounds_.size;
  bounds_ = bounds;
  // Moving only the bounds origin neither lays out nor autoresizes.
  if (oldSize == bounds.size) return;
  setNeedsLayout();
  if (autoresizesSubviews_) resizeSubviews(oldSize);
}

std::shared_ptr<View> View::viewWithTag(std::int64_t tag) {
  // Depth first: this view comes before its subviews, and earlier subviews come before later ones.
  if (tag_ == tag) return shared_from_this();
  for (const auto& view : subviews_) {
    if (auto found = view->viewWithTag(tag)) return found;
  }
  return nullptr;
}

std::shared_ptr<const View> View::root() const {
  std::shared_ptr<const View> top = shared_from_this();
  while (auto parent = top->superview()) top = std::move(parent);
  return top;
}

bool View::isDescendantOf(const View& ancestor) const noexcept {
  if (this == &ancestor) return true;
  const auto parent = superview();
  return parent && parent->isDescendantOf(ancestor);
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubviewAt(view, subviews_.size()); }

void View::insertSubviewAt(const std::shared_ptr<View>& view, std::size_t index) {
  // A view cannot hold itself or an ancestor: the tree would own itself.
  if (!view || isDescendantOf(*view)) return;
  adopt(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View& sibling) {
  insertNextTo(view, sibling, 0);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View& sibling) {
  insertNextTo(view, sibling, 1);
}

// Offset 0 takes the sibling's index, so the view lands just below it; offset 1 lands it just
// above. With no such sibling, the view goes on top.
void View::insertNextTo(const std::shared_ptr<View>& view, const View& sibling, std::size_t offset) {
  if (!view || view.get() == &sibling) return;
  // The index is taken once the view has left its place, which may come before the sibling.
  const std::shared_ptr<View> kept = view;
  if (kept->superview().get() == this) detach(*kept);
  const auto index = indexOf(sibling);
  // With [v, a, b] and v placed below b, v leaves first to give [a, b]; b is then at 1, and the
  // result is [a, v, b].
  insertSubviewAt(kept, index ? *index + offset : subviews_.size());
}

void View::bringSubviewToFront(const View& view) {
  if (const auto index = indexOf(view)) {
    const auto at = subviews_.begin() + static_cast<std::ptrdiff_t>(*index);
    // Rotating [at, end) moves the view to the back of the vector, which is the front, searched
    // first by hitTest: [a, b, c] with a becomes [b, c, a].
    std::rotate(at, at + 1, subviews_.end());
  }
}

void View::sendSubviewToBack(const View& view) {
  if (const auto index = indexOf(view)) {
    const auto at = subviews_.begin() + static_cast<std::ptrdiff_t>(*index);
    // Rotating [begin, at + 1) moves the view to index 0: [a, b, c] with c becomes [c, a, b].
    std::rotate(subviews_.begin(), at, at + 1);
  }
}

std::optional<std::size_t> View::indexOf(const View& view) const noexcept {
  const auto at = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == &view; });
  if (at == subviews_.end()) return std::nullopt;
  return static_cast<std::size_t>(at - subviews_.begin());
}

void View::removeFromSuperview() {
  const auto parent = superview();
  if (!parent) return;
  // A view leaving its window takes no more typing, as on the phone; nothing may refuse that.
  (void)endEditing(true);
  interruptAnimations();
  parent->detach(*this);
}

void View::detach(const View& view) {
  const auto index = indexOf(view);
  if (!index) return;
  const auto at = subviews_.begin() + static_cast<std::ptrdiff_t>(*index);
  (*at)->superview_.reset();
  subviews_.erase(at);
}

void View::adopt(const std::shared_ptr<View>& view, std::size_t index) {
  // Keep the view alive while it leaves its old superview, which may hold its only reference.
  const std::shared_ptr<View> kept = view;
  kept->removeFromSuperview();
  // An index past the end appends.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), kept);
  // Set last, because removeFromSuperview above clears the old link.
  kept->superview_ = weak_from_this();
}

void View::resizeSubviews(Size oldSize) {
  for (const auto& view : subviews_) view->autoresize(oldSize, bounds_.size);
}

void View::autoresize(Size oldSuperSize, Size newSuperSize) {
  if (autoresizingMask_ == kAutoresizingNone) return;
  // The change along one axis is shared among the flexible parts in proportion to their sizes,
  // as the phone does; with no flexible part the view keeps its place and size.
  const auto share = [this](double start, double length, double oldTotal, double delta, unsigned leading,
                            unsigned middle, unsigned trailing) {
    // Example: a width of 100 grows to 150, with a view at x 10 and width 30 whose left margin and
    // width are flexible. The parts 10 and 30 share the 50, so x becomes 22.5 and the width
    // becomes 67.5.
    const double trailingSpace = oldTotal - start - length;
    const std::array<double, 3> parts = {(autoresizingMask_ & leading) ? start : 0,
                                         (autoresizingMask_ & middle) ? length : 0,
                                         (autoresizingMask_ & trailing) ? trailingSpace : 0};
    double sum = parts[0] + parts[1] + parts[2];
    std::array<double, 3> weights = parts;
    if (sum <= 0) {
      // Flexible parts of zero size still share the change equally.
      weights = {(autoresizingMask_ & leading) ? 1.0 : 0, (autoresizingMask_ & middle) ? 1.0 : 0,
                 (autoresizingMask_ & trailing) ? 1.0 : 0};
      sum = weights[0] + weights[1] + weights[2];
    }
    // Reached only when none of the three parts is flexible along this axis.
    if (sum <= 0) return std::array<double, 2>{start, length};
    return std::array<double, 2>{start + delta * weights[0] / sum, length + delta * weights[1] / sum};
  };
  const Rect old = frame();
  const auto [x, width] = share(old.minX(), old.width(), oldSuperSize.width, newSuperSize.width - oldSuperSize.width,
                                kAutoresizingFlexibleLeftMargin, kAutoresizingFlexibleWidth,
                                kAutoresizingFlexibleRightMargin);
  const auto [y, height] = share(old.minY(), old.height(), oldSuperSize.height,
                                 newSuperSize.height - oldSuperSize.height, kAutoresizingFlexibleTopMargin,
                                 kAutoresizingFlexibleHeight, kAutoresizingFlexibleBottomMargin);
  // When the size changes, setFrame may in turn autoresize this view's own subviews.
  setFrame({{x, y}, {width, height}});
}

void View::layoutSubviews() {}

void View::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared before layoutSubviews runs, so a layout that marks the view again is kept for the
    // next pass and not lost.
    needsLayout_ = false;
    layoutSubviews();
  }
  // Copied: a layout may add or remove subviews.
  const auto children = subviews_;
  for (const auto& view : children) view->layoutIfNeeded();
}

void View::drawRect(Rect, DrawContext&) const {}

Point View::toSuperview(Point point) const noexcept {
  // Measured from the bounds' centre, which the transform and the centre then map into the parent.
  // With bounds {0, 50, 100, 40} and centre (60, 40), the point (0, 50) maps to (10, 20), the
  // frame's top-left corner.
  const Point fromCenter{point.x - bounds_.midX(), point.y - bounds_.midY()};
  return transform().concat(Affine::translation(center_.x, center_.y)).apply(fromCenter);
}

Point View::fromSuperview(Point point) const noexcept {
  // The inverse of toSuperview: it undoes the centre and the transform, then adds back the bounds'
  // centre.
  const Point fromCenter = transform().concat(Affine::translation(center_.x, center_.y)).inverted().apply(point);
  return {fromCenter.x + bounds_.midX(), fromCenter.y + bounds_.midY()};
}

Point View::toRoot(Point point) const {
  const View* view = this;
  // Each step maps through one view into its parent. The root itself is never applied, so root
  // coordinates are the root's own bounds coordinates.
  for (auto parent = superview(); parent; parent = parent->superview()) {
    point = view->toSuperview(point);
    view = parent.get();
  }
  return point;
}

Point View::fromRoot(Point point) const {
  const auto parent = superview();
  // Recurses up to the root, so the outermost conversion is applied first.
  return parent ? fromSuperview(parent->fromRoot(point)) : point;
}

Point View::convertPoint(Point point, const View* toView) const {
  const Point inRoot = toRoot(point);
  return toView ? toView->fromRoot(inRoot) : inRoot;
}

Point View::convertPointFrom(Point point, const View* fromView) const {
  return fromRoot(fromView ? fromView->toRoot(point) : point);
}

Rect View::convertRect(Rect rect, const View* toView) const {
  const std::array<Point, 4> corners = {
      convertPoint({rect.minX(), rect.minY()}, toView), convertPoint({rect.maxX(), rect.minY()}, toView),
      convertPoint({rect.minX(), rect.maxY()}, toView), convertPoint({rect.maxX(), rect.maxY()}, toView)};
  // All four corners are converted because a rotation on the way can turn the rectangle; the
  // result is their bounding box.
  return boundingRect(corners);
}

Rect View::frameInRoot() const { return convertRect(bounds_, nullptr); }

std::shared_ptr<View> View::hitTest(Point point) {
  // A view that is hidden, nearly transparent (alpha below 0.01) or not interactive hits nothing,
  // and neither does a point outside the bounds; its subviews are never tried.
  if (hidden_ || alpha() < 0.01 || !userInteractionEnabled_ || !pointInside(point)) return nullptr;
  // The last subview is tried first, since it is on top, and each child gets the point in its own
  // bounds coordinates.
  for (auto at = subviews_.rbegin(); at != subviews_.rend(); ++at) {
    const auto& view = *at;
    if (auto hit = view->hitTest(view->fromSuperview(point))) return hit;
  }
  return shared_from_this();
}

bool View::pointInside(Point point) const { return bounds_.contains(point); }

// Untaken touches and motions go up the tree, as the phone's responder chain does.
void View::touchesBegan(const std::vector<Touch>& touches) {
  if (const auto parent = superview()) parent->touchesBegan(touches);
}

void View::touchesMoved(const std::vector<Touch>& touches) {
  if (const auto parent = superview()) parent->touchesMoved(touches);
}

void View::touchesEnded(const std::vector<Touch>& touches) {
  if (const auto parent = superview()) parent->touchesEnded(touches);
}

void View::touchesCancelled(const std::vector<Touch>& touches) {
  if (const auto parent = superview()) parent->touchesCancelled(touches);
}

void View::motionBegan(MotionSubtype motion) {
  if (const auto parent = superview()) parent->motionBegan(motion);
}

void View::motionEnded(MotionSubtype motion) {
  if (const auto parent = superview()) parent->motionEnded(motion);
}

void View::motionCancelled(MotionSubtype motion) {
  if (const auto parent = superview()) parent->motionCancelled(motion);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  // The recogniser knows its view only weakly, while the view owns the recogniser.
  recognizer->attachTo(weak_from_this());
  gestureRecognizers_.push_back(recognizer);
}

std::shared_ptr<Window> View::window() const {
  std::shared_ptr<const View> top = weak_from_this().lock();
  // The topmost ancestor counts only if it is a Window; a tree with no window gives null.
  for (auto parent = superview(); parent; parent = parent->superview()) top = parent;
  return std::const_pointer_cast<Window>(std::dynamic_pointer_cast<const Window>(top));
}

bool View::isFirstResponder() const {
  const auto host = window();
  return host && host->firstResponder().get() == this;
}

bool View::becomeFirstResponder() {
  const auto host = window();
  if (!host) return false;
  const auto current = host->firstResponder();
  // If this view is already the responder, the result is true and no hook is asked again.
  if (current.get() == this) return true;
  if (!canBecomeFirstResponder() || !shouldBecomeFirstResponder()) return false;
  // The hooks may drop the last other reference to either view.
  const auto kept = shared_from_this();
  // The current responder resigns without force, so it may refuse and block the whole change.
  if (current && !current->quitFirstResponder(*host, false)) return false;
  host->setFirstResponder(kept);
  didBecomeFirstResponder();
  // Once, after the whole change: moving between two text inputs keeps the keyboard up.
  Keyboard::shared()->follow(host->firstResponder().get());
  return isFirstResponder();
}

// True when this view is not the responder; otherwise it resigns without force, so its
// shouldResignFirstResponder may refuse.
bool View::resignFirstResponder() { return !isFirstResponder() || endEditing(false); }

bool View::endEditing(bool force) {
  const auto host = window();
  const auto responder = host ? host->firstResponder() : nullptr;
  // Only a responder inside this view's subtree, this view included, is made to quit; otherwise
  // the call succeeds and does nothing.
  if (!responder || !responder->isDescendantOf(*this)) return true;
  if (!responder->quitFirstResponder(*host, force)) return false;
  Keyboard::shared()->follow(host->firstResponder().get());
  return true;
}

bool View::quitFirstResponder(Window& host, bool force) {
  if (!force && !shouldResignFirstResponder()) return false;
  // The responder is cleared before didResignFirstResponder runs, so the hook already sees the
  // view out.
  host.setFirstResponder({});
  didResignFirstResponder();
  return true;
}

bool View::canPerformAction(std::string_view) const { return false; }

void View::performAction(std::string_view) {}

void View::animateWithDuration(double duration, double delay, AnimationOptions options,
                               const std::function<void()>& changes, ViewAnimation::Completion completion) {
  const auto animation = ViewAnimation::start(duration, delay, options, std::move(completion));
  // While this scope lives, each property change made in changes() is recorded against this
  // animation through noteChange.
  const auto scope = animation->makeCurrent();
  if (changes) changes();
}

void View::animateWithDuration(double duration, const std::function<void()>& changes,
                               ViewAnimation::Completion completion) {
  animateWithDuration(duration, 0, {}, changes, std::move(completion));
}

std::shared_ptr<const ViewAnimation> View::runningAnimation(AnimatedProperty property) const {
  const auto at = animations_.find(property);
  // A finished animation left in the map counts as none.
  if (at == animations_.end() || !at->second->isRunning()) return nullptr;
  return at->second;
}

void View::noteChange(AnimatedProperty property) noexcept {
  const auto animation = ViewAnimation::current();
  if (!animation) return;
  auto& slot = animations_[property];
  // A new animation on a property interrupts the one it replaces; the same animation noted twice
  // is kept.
  if (slot && slot != animation) slot->interrupt();
  slot = animation;
}

void View::interruptAnimations() noexcept {
  // Every tracked animation is interrupted, running or not, and the map is emptied.
  for (const auto& [property, animation] : animations_) animation->interrupt();
  animations_.clear();
}

}  // namespace plat::ui
