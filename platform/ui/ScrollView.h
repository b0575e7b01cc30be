// ScrollView: a view whose bounds origin is the content offset, so its subviews (the content)
// move under it while hit testing and drawing follow. A pan gesture drags the content; the drag
// reports to a weak delegate in the phone's order, bounces back from past the edges, and snaps
// to pages when paging is on. Deceleration ends at once; animated offsets end on the run-loop
// clock. Make scroll views with make(): the pan gesture needs the view shared.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/EdgeInsets.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/View.h"

namespace plat {
class Timer;
}

namespace plat::ui {

class ScrollView : public View {
 protected:
  struct Token {};

 public:
  // How long an animated offset change runs before didEndScrollingAnimation.
  static constexpr double kScrollAnimationDuration = 0.3;

  [[nodiscard]] static std::shared_ptr<ScrollView> make(Rect frame);
  ScrollView(Rect frame, Token token);
  ~ScrollView() override;

  [[nodiscard]] Size contentSize() const noexcept { return contentSize_; }
  void setContentSize(Size size) noexcept { contentSize_ = size; }
  [[nodiscard]] Point contentOffset() const noexcept { return bounds().origin; }
  // Tells didScroll when the offset changes. Animated, the offset is final on return and
  // didEndScrollingAnimation follows after kScrollAnimationDuration.
  void setContentOffset(Point offset, bool animated = false);
  // Both insets animate inside an animation block.
  [[nodiscard]] EdgeInsets contentInset() const noexcept { return contentInset_; }
  void setContentInset(EdgeInsets inset) noexcept {
    noteChange(AnimatedProperty::ContentInset);
    contentInset_ = inset;
  }
  // Where the scroll indicators run, inside the bounds; kept for the screens that set it.
  [[nodiscard]] EdgeInsets scrollIndicatorInsets() const noexcept { return scrollIndicatorInsets_; }
  void setScrollIndicatorInsets(EdgeInsets insets) noexcept {
    noteChange(AnimatedProperty::ScrollIndicatorInsets);
    scrollIndicatorInsets_ = insets;
  }
  // The offsets the content rests between, from the content size and inset.
  [[nodiscard]] Point minimumContentOffset() const noexcept;
  [[nodiscard]] Point maximumContentOffset() const noexcept;

  [[nodiscard]] bool isPagingEnabled() const noexcept { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) noexcept { pagingEnabled_ = enabled; }
  [[nodiscard]] bool bounces() const noexcept { return bounces_; }
  void setBounces(bool bounces) noexcept { bounces_ = bounces; }
  // Whether a vertical drag moves content no taller than the view (and then bounces back).
  [[nodiscard]] bool alwaysBounceVertical() const noexcept { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) noexcept { alwaysBounceVertical_ = bounce; }
  [[nodiscard]] bool showsHorizontalScrollIndicator() const noexcept { return showsHorizontalIndicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) noexcept { showsHorizontalIndicator_ = shows; }
  [[nodiscard]] bool showsVerticalScrollIndicator() const noexcept { return showsVerticalIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) noexcept { showsVerticalIndicator_ = shows; }
  [[nodiscard]] bool isScrollEnabled() const noexcept { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) noexcept { scrollEnabled_ = enabled; }

  // Zooming scales the delegate's viewForZooming, kept at the content's origin, and makes the
  // content its scaled size. Scales are kept within the minimum and maximum.
  [[nodiscard]] double minimumZoomScale() const noexcept { return minimumZoomScale_; }
  void setMinimumZoomScale(double scale) noexcept { minimumZoomScale_ = scale; }
  [[nodiscard]] double maximumZoomScale() const noexcept { return maximumZoomScale_; }
  void setMaximumZoomScale(double scale) noexcept { maximumZoomScale_ = scale; }
  [[nodiscard]] double zoomScale() const noexcept { return zoomScale_; }
  void setZoomScale(double scale, bool animated = false);

  // Moves the least that shows `rect` (content coordinates), within the resting offsets.
  void scrollRectToVisible(Rect rect, bool animated);

  [[nodiscard]] PanGestureRecognizer& panGestureRecognizer() const noexcept { return *pan_; }
  [[nodiscard]] std::shared_ptr<ScrollViewDelegate> delegate() const noexcept { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) noexcept { delegate_ = std::move(delegate); }
  // Also told of every event, after the delegate: for facilities riding on the scroll view.
  void addObserver(std::weak_ptr<ScrollViewDelegate> observer) { observers_.push_back(std::move(observer)); }

  // A drag, as the pan gesture drives it. beginDragging is false, and the drag ignored, when
  // scrolling is off. dragTo moves the content, held at the edges unless the view bounces.
  // endDragging lets go: the content moves on to `decelerateTo` (or stays), snapped to a page
  // when paging, and bounces back within the resting offsets.
  [[nodiscard]] bool beginDragging();
  void dragTo(Point offset);
  void endDragging(std::optional<Point> decelerateTo);
  [[nodiscard]] bool isDragging() const noexcept { return dragging_; }

  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 protected:
  // Makes a T (this class or a subclass, whose constructor takes a Token last) and fits its pan
  // gesture, which needs the view shared.
  template <class T, class... Args>
  [[nodiscard]] static std::shared_ptr<T> makeScrolling(Args&&... args) {
    auto view = std::make_shared<T>(std::forward<Args>(args)..., Token{});
    view->attachPan();
    return view;
  }
  // A finger went down and up on the content without dragging it and not on a view that keeps
  // its touches; `point` is in content coordinates. Nothing by default.
  virtual void contentTapped(Point point);
  // Whether a touch beginning on `view`, under this scroll view, is the view's own rather than a
  // tap on the content: a control's by default.
  [[nodiscard]] virtual bool keepsTouches(const View& view) const;
  void notify(const std::function<void(ScrollViewDelegate&)>& call);

 private:
  void attachPan();
  void panned(const PanGestureRecognizer& pan);
  // Whether a drag along the axis moves the content at all.
  [[nodiscard]] bool scrollsHorizontally() const noexcept;
  [[nodiscard]] bool scrollsVertically() const noexcept;
  // Where the content comes to rest after being let go at `offset`.
  [[nodiscard]] Point restingOffset(Point offset) const noexcept;
  void stopScrollAnimation() noexcept;
  [[nodiscard]] bool beganOnKeeper(const Touch& touch) const;

  Size contentSize_;
  EdgeInsets contentInset_;
  EdgeInsets scrollIndicatorInsets_;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool showsHorizontalIndicator_ = true;
  bool showsVerticalIndicator_ = true;
  bool scrollEnabled_ = true;
  double minimumZoomScale_ = 1;
  double maximumZoomScale_ = 1;
  double zoomScale_ = 1;
  bool dragging_ = false;
  Point dragStart_;
  // A touch that may still turn out a tap: down on the content, not yet dragged.
  bool tapPending_ = false;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::vector<std::weak_ptr<ScrollViewDelegate>> observers_;
  std::shared_ptr<Timer> scrollAnimation_;
};

}  // namespace plat::ui
