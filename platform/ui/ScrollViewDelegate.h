// ScrollViewDelegate: what a scroll view tells its owner while it is dragged, decelerates,
// animates or zooms. Every call is optional; a drag reports willBeginDragging, didScroll per
// move, didEndDragging, then, when it moves on, willBeginDecelerating, didScroll and
// didEndDecelerating.
#pragma once

#include <memory>

namespace plat::ui {

class ScrollView;
class View;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
  // The subview that zooming scales; none means the scroll view does not zoom.
  [[nodiscard]] virtual std::shared_ptr<View> viewForZooming(ScrollView& /*scrollView*/) { return nullptr; }
  virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
};

}  // namespace plat::ui
