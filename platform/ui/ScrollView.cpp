/*
 * Treats the bounds origin as the content offset and moves it only through setContentOffset, which
 * tells the delegate and the live observers. The pan from attachPan drives beginDragging, dragTo
 * and endDragging, and letting go settles on restingOffset. An animated offset moves at once and
 * only posts a delayed end call. A pending tap reaches contentTapped unless a pan begins or the
 * touch began on a control.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "ui/Control.h"

namespace plat::ui {
namespace {

// Rounds to the nearest page: offset 170 on pages of 320 gives 320, 150 gives 0, and a page of 0
// leaves the offset alone.
double snapToPage(double offset, double page) { return page > 0 ? std::round(offset / page) * page : offset; }

}  // namespace

std::shared_ptr<ScrollView> ScrollView::make(Rect frame) { return makeScrolling<ScrollView>(frame); }

ScrollView::ScrollView(Rect frame, Token) : View(frame), pan_(std::make_shared<PanGestureRecognizer>()) {
  setClipsToBounds(true);
}

ScrollView::~ScrollView() { stopScrollAnimation(); }

void ScrollView::attachPan() {
  // shared_from_this needs an owning shared_ptr, so this cannot run from the constructor. The
  // target holds only a weak pointer to the scroll view.
  const std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  pan_->addTarget([weak](GestureRecognizer& recognizer) {
    if (const auto self = weak.lock()) self->panned(static_cast<const PanGestureRecognizer&>(recognizer));
  });
  addGestureRecognizer(pan_);
}

void ScrollView::panned(const PanGestureRecognizer& pan) {
  switch (pan.state()) {
    case GestureRecognizer::State::began:
      // A pan cancels the pending tap, so the release is not also reported as a tap.
      tapPending_ = false;
      // With scrolling off no drag starts, and later changed events then stop in dragTo.
      if (!beginDragging()) break;
      dragStart_ = contentOffset();
      [[fallthrough]];
    case GestureRecognizer::State::changed: {
      // The root's axes: the scroll view's own move with the content.
      const Point moved = pan.translationInView(nullptr);
      // A finger moving down 30 points lowers the offset by 30, so the content follows it.
      dragTo({dragStart_.x - moved.x, dragStart_.y - moved.y});
      break;
    }
    case GestureRecognizer::State::ended:
    case GestureRecognizer::State::cancelled:
      // A finger gives no speed here: the content rests where it was let go.
      endDragging(std::nullopt);
      break;
    case GestureRecognizer::State::possible:
    case GestureRecognizer::State::failed:
      break;
  }
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  stopScrollAnimation();
  if (offset == contentOffset()) return;
  setBounds({offset, bounds().size});
  setNeedsLayout();
  notify([this](ScrollViewDelegate& d) { d.scrollViewDidScroll(*this); });
  if (!animated) return;
  const std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  // The offset has already jumped; animation only delays the end notification by
  // kScrollAnimationDuration.
  scrollAnimation_ = RunLoop::main().postAfter(kScrollAnimationDuration, [weak] {
    const auto self = weak.lock();
    if (!self) return;
    // Cleared before notifying, so an animation a delegate starts from the callback is not wiped.
    self->scrollAnimation_.reset();
    self->notify([&self](ScrollViewDelegate& d) { d.scrollViewDidEndScrollingAnimation(*self); });
  });
}

void ScrollView::stopScrollAnimation() noexcept {
  if (scrollAnimation_) scrollAnimation_->invalidate();
  scrollAnimation_.reset();
}

Point ScrollView::minimumContentOffset() const noexcept { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const noexcept {
  const Point least = minimumContentOffset();
  // Content end plus trailing inset minus the visible size, never below the minimum: content
  // height 1000 in a 480 view gives 520, and content 300 gives the minimum.
  return {std::max(least.x, contentSize_.width + contentInset_.right - bounds().width()),
          std::max(least.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

bool ScrollView::scrollsHorizontally() const noexcept {
  return maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::scrollsVertically() const noexcept {
  // With bounces and alwaysBounceVertical, short content still drags vertically.
  return maximumContentOffset().y > minimumContentOffset().y || (bounces_ && alwaysBounceVertical_);
}

Point ScrollView::restingOffset(Point offset) const noexcept {
  if (pagingEnabled_) offset = {snapToPage(offset.x, bounds().width()), snapToPage(offset.y, bounds().height())};
  const Point least = minimumContentOffset();
  const Point most = maximumContentOffset();
  return {std::clamp(offset.x, least.x, most.x), std::clamp(offset.y, least.y, most.y)};
}

void ScrollView::setZoomScale(double scale, bool) {
  // Without a delegate or a zooming view nothing changes, not even zoomScale_; animated is
  // ignored.
  const auto view = delegate() ? delegate()->viewForZooming(*this) : nullptr;
  if (!view) return;
  scale = std::clamp(scale, minimumZoomScale_, maximumZoomScale_);
  zoomScale_ = scale;
  const Size natural = view->bounds().size;
  view->setTransform(Affine::scale(scale, scale));
  // Centring at half the scaled size puts the scaled view's top-left at the origin: 100x50 at
  // scale 2 gets centre (100, 50) and content size 200x100.
  view->setCenter({natural.width * scale / 2, natural.height * scale / 2});
  contentSize_ = {natural.width * scale, natural.height * scale};
  notify([this](ScrollViewDelegate& d) { d.scrollViewDidZoom(*this); });
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
  const Rect visible = bounds();
  const auto axis = [](double start, double end, double shownStart, double shownLength) {
    // Aligns the start when the rect begins before the view or is larger than it, and the end when
    // it runs past. Visible y 0..480 and rect 500..540 give 60; otherwise the offset stays.
    if (start < shownStart || end - start > shownLength) return start;
    if (end > shownStart + shownLength) return end - shownLength;
    return shownStart;
  };
  const Point wanted{axis(rect.minX(), rect.maxX(), visible.minX(), visible.width()),
                     axis(rect.minY(), rect.maxY(), visible.minY(), visible.height())};
  const Point least = minimumContentOffset();
  const Point most = maximumContentOffset();
  setContentOffset({std::clamp(wanted.x, least.x, most.x), std::clamp(wanted.y, least.y, most.y)}, animated);
}

bool ScrollView::beginDragging() {
  if (!scrollEnabled_) return false;
  stopScrollAnimation();
  dragging_ = true;
  notify([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
  return true;
}

void ScrollView::dragTo(Point offset) {
  if (!dragging_) return;
  const Point now = contentOffset();
  const Point least = minimumContentOffset();
  const Point most = maximumContentOffset();
  const auto axis = [this](bool scrolls, double wanted, double current, double low, double high) {
    // An axis that cannot scroll keeps its value; with bounces the offset may go past the limits.
    if (!scrolls) return current;
    return bounces_ ? wanted : std::clamp(wanted, low, high);
  };
  setContentOffset({axis(scrollsHorizontally(), offset.x, now.x, least.x, most.x),
                    axis(scrollsVertically(), offset.y, now.y, least.y, most.y)});
}

void ScrollView::endDragging(std::optional<Point> decelerateTo) {
  if (!dragging_) return;
  dragging_ = false;
  const Point target = decelerateTo.value_or(contentOffset());
  // Released at y -80 with inset top 0, the resting offset 0 differs, so it decelerates. With no
  // speed given, the target is the current offset.
  const bool willDecelerate = restingOffset(target) != contentOffset();
  notify([this, willDecelerate](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, willDecelerate); });
  if (!willDecelerate) return;
  notify([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
  // Taken after the delegate had its say: a refresh header changes the inset on release.
  setContentOffset(restingOffset(target));
  notify([this](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
}

// Whether the touch began on a view between its own and this one that keeps its touches.
bool ScrollView::beganOnKeeper(const Touch& touch) const {
  // Walks from the touched view up to, but not including, this scroll view; a touch on the scroll
  // view itself finds nothing.
  for (auto at = touch.view(); at && at.get() != this; at = at->superview()) {
    if (keepsTouches(*at)) return true;
  }
  return false;
}

bool ScrollView::keepsTouches(const View& view) const { return dynamic_cast<const Control*>(&view) != nullptr; }

void ScrollView::touchesBegan(const std::vector<Touch>& touches) {
  tapPending_ = !touches.empty() && !beganOnKeeper(touches.front());
}

void ScrollView::touchesMoved(const std::vector<Touch>&) {}

void ScrollView::touchesEnded(const std::vector<Touch>& touches) {
  if (!tapPending_ || touches.empty()) return;
  tapPending_ = false;
  // In this view's coordinates, which include the content offset; a release outside the visible
  // bounds is dropped.
  const Point point = touches.front().locationIn(this);
  if (bounds().contains(point)) contentTapped(point);
}

void ScrollView::touchesCancelled(const std::vector<Touch>&) { tapPending_ = false; }

void ScrollView::contentTapped(Point) {}

void ScrollView::notify(const std::function<void(ScrollViewDelegate&)>& call) {
  // Held for the call: a delegate may drop its last other owner while handling it.
  if (const auto held = delegate_.lock()) call(*held);
  std::erase_if(observers_, [](const auto& observer) { return observer.expired(); });
  // Expired observers are pruned, then a copy is walked, so observers added or removed during a
  // call do not disturb the loop. Each observer is locked for its own call.
  const auto observers = observers_;
  for (const auto& observer : observers) {
    if (const auto held = observer.lock()) call(*held);
  }
}

}  // namespace plat::ui
