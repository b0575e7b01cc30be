// View: a node of the retained view tree that screens build, tests inspect and Snapshot draws.
// A view holds its subviews strongly and its superview weakly; make views with View::make or
// std::make_shared (subclasses), since the tree hands out shared pointers to its members.
// Geometry is kept as bounds and centre, the frame derived through the transform, as on the phone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/AnimatedProperty.h"
#include "ui/AnimationOptions.h"
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Layer.h"
#include "ui/MotionSubtype.h"
#include "ui/Touch.h"
#include "ui/ViewAnimation.h"

namespace plat::ui {

class DrawContext;
class GestureRecognizer;
class Window;

// Which margins and sizes follow a change of the superview's bounds size.
enum AutoresizingMask : unsigned {
  kAutoresizingNone = 0,
  kAutoresizingFlexibleLeftMargin = 1U << 0,
  kAutoresizingFlexibleWidth = 1U << 1,
  kAutoresizingFlexibleRightMargin = 1U << 2,
  kAutoresizingFlexibleTopMargin = 1U << 3,
  kAutoresizingFlexibleHeight = 1U << 4,
  kAutoresizingFlexibleBottomMargin = 1U << 5,
};

class View : public std::enable_shared_from_this<View> {
 public:
  [[nodiscard]] static std::shared_ptr<View> make(Rect frame);
  explicit View(Rect frame);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry. The frame is in the superview's coordinates; bounds in the view's own.
  Rect frame() const noexcept;
  void setFrame(Rect frame);
  Rect bounds() const noexcept { return bounds_; }
  void setBounds(Rect bounds);
  Point center() const noexcept { return center_; }
  void setCenter(Point center) noexcept {
    noteChange(AnimatedProperty::Center);
    center_ = center;
  }
  const Affine& transform() const noexcept { return layer_.transform(); }
  void setTransform(const Affine& transform) noexcept {
    noteChange(AnimatedProperty::Transform);
    layer_.setTransform(transform);
  }

  std::int64_t tag() const noexcept { return tag_; }
  void setTag(std::int64_t tag) noexcept { tag_ = tag; }
  // The receiver when its tag matches, else the first match depth-first in pre-order over the
  // subviews back to front; null when none does.
  [[nodiscard]] std::shared_ptr<View> viewWithTag(std::int64_t tag);

  // Hierarchy. Adding a view that has a superview moves it; indices past the end append.
  [[nodiscard]] std::shared_ptr<View> superview() const noexcept { return superview_.lock(); }
  // Back to front.
  const std::vector<std::shared_ptr<View>>& subviews() const noexcept { return subviews_; }
  // The topmost ancestor, the receiver itself when it has no superview.
  [[nodiscard]] std::shared_ptr<const View> root() const;
  [[nodiscard]] bool isDescendantOf(const View& ancestor) const noexcept;
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubviewAt(const std::shared_ptr<View>& view, std::size_t index);
  // When `sibling` is not a subview the view is appended, as the phone does.
  void insertSubviewBelow(const std::shared_ptr<View>& view, const View& sibling);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const View& sibling);
  void bringSubviewToFront(const View& view);
  void sendSubviewToBack(const View& view);
  void removeFromSuperview();

  // Look and behaviour.
  bool isHidden() const noexcept { return hidden_; }
  void setHidden(bool hidden) noexcept { hidden_ = hidden; }
  double alpha() const noexcept { return layer_.opacity(); }
  void setAlpha(double alpha) noexcept {
    noteChange(AnimatedProperty::Alpha);
    layer_.setOpacity(alpha);
  }
  Color backgroundColor() const noexcept { return layer_.backgroundColor(); }
  void setBackgroundColor(Color color) noexcept {
    noteChange(AnimatedProperty::BackgroundColor);
    layer_.setBackgroundColor(color);
  }
  bool isUserInteractionEnabled() const noexcept { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) noexcept { userInteractionEnabled_ = enabled; }
  bool clipsToBounds() const noexcept { return layer_.masksToBounds(); }
  void setClipsToBounds(bool clips) noexcept { layer_.setMasksToBounds(clips); }
  unsigned autoresizingMask() const noexcept { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) noexcept { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const noexcept { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool autoresizes) noexcept { autoresizesSubviews_ = autoresizes; }
  Layer& layer() noexcept { return layer_; }
  const Layer& layer() const noexcept { return layer_; }

  // Layout: layoutIfNeeded runs layoutSubviews once if a layout is pending, then lays out the
  // subviews the same way. A change of bounds size marks the view.
  virtual void layoutSubviews();
  void setNeedsLayout() noexcept { needsLayout_ = true; }
  bool needsLayout() const noexcept { return needsLayout_; }
  void layoutIfNeeded();

  // Draws the view's own content over its background, in bounds coordinates. Nothing by default.
  virtual void drawRect(Rect rect, DrawContext& context) const;

  // Conversion between the coordinates of two views of one tree; a null `other` means the
  // root's coordinates.
  Point convertPoint(Point point, const View* toView) const;
  Point convertPointFrom(Point point, const View* fromView) const;
  Rect convertRect(Rect rect, const View* toView) const;
  Rect frameInRoot() const;

  // Touches. hitTest takes a point in bounds coordinates and returns the deepest view, front
  // first, that takes it; hidden, near-transparent and non-interactive views take none.
  [[nodiscard]] virtual std::shared_ptr<View> hitTest(Point point);
  [[nodiscard]] virtual bool pointInside(Point point) const;
  virtual void touchesBegan(const std::vector<Touch>& touches);
  virtual void touchesMoved(const std::vector<Touch>& touches);
  virtual void touchesEnded(const std::vector<Touch>& touches);
  virtual void touchesCancelled(const std::vector<Touch>& touches);
  virtual void motionBegan(MotionSubtype motion);
  virtual void motionEnded(MotionSubtype motion);
  virtual void motionCancelled(MotionSubtype motion);
  // The view keeps the recogniser; it sees the touches of this view and of its subviews.
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const noexcept {
    return gestureRecognizers_;
  }

  // First responder: the view of a window that takes typed text and menu actions. Only a view
  // in a window that can become it does; its window keeps it, and the keyboard follows it.
  // Both calls return whether the view is (no longer) the first responder afterwards.
  [[nodiscard]] virtual bool canBecomeFirstResponder() const { return false; }
  bool becomeFirstResponder();
  bool resignFirstResponder();
  [[nodiscard]] bool isFirstResponder() const;
  // Resigns the first responder when it is this view or under it; `force` overrides a refusal.
  // Returns whether none is left there.
  bool endEditing(bool force);
  // Menu actions (by name) the view answers; none by default.
  [[nodiscard]] virtual bool canPerformAction(std::string_view action) const;
  virtual void performAction(std::string_view action);
  // The window at the top of the tree, if any.
  [[nodiscard]] std::shared_ptr<Window> window() const;

  // Animation: `changes` runs at once, so the model values are final on return; the bounds,
  // centre, alpha, transform and background colour it sets on any view are recorded as running
  // until delay + duration on the main run loop. See ViewAnimation for the completion.
  static void animateWithDuration(double duration, double delay, AnimationOptions options,
                                  const std::function<void()>& changes, ViewAnimation::Completion completion);
  static void animateWithDuration(double duration, const std::function<void()>& changes,
                                  ViewAnimation::Completion completion = nullptr);
  // The animation of `property` still running on this view, if any.
  [[nodiscard]] std::shared_ptr<const ViewAnimation> runningAnimation(AnimatedProperty property) const;

 protected:
  // Responder steps for subclasses: the should-hooks may refuse (a resign forced by endEditing
  // does not ask), the did-hooks run once the window's first responder has changed.
  [[nodiscard]] virtual bool shouldBecomeFirstResponder() { return true; }
  [[nodiscard]] virtual bool shouldResignFirstResponder() { return true; }
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
  // Called by every setter of an animated property. Inside a changes block, a later animation of
  // the same property interrupts the earlier one.
  void noteChange(AnimatedProperty property) noexcept;

 private:
  void interruptAnimations() noexcept;
  // From the view's bounds coordinates to its superview's, and back.
  Point toSuperview(Point point) const noexcept;
  Point fromSuperview(Point point) const noexcept;
  Point toRoot(Point point) const;
  Point fromRoot(Point point) const;
  std::optional<std::size_t> indexOf(const View& view) const noexcept;
  void insertNextTo(const std::shared_ptr<View>& view, const View& sibling, std::size_t offset);
  void detach(const View& view);
  void adopt(const std::shared_ptr<View>& view, std::size_t index);
  void resizeSubviews(Size oldSize);
  void autoresize(Size oldSuperSize, Size newSuperSize);
  // Resigns without moving the keyboard, which follows once the whole change is done.
  [[nodiscard]] bool quitFirstResponder(Window& host, bool force);

  Rect bounds_;
  Point center_;
  std::int64_t tag_ = 0;
  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<View>> subviews_;
  bool hidden_ = false;
  bool userInteractionEnabled_ = true;
  unsigned autoresizingMask_ = kAutoresizingNone;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  Layer layer_;
  std::map<AnimatedProperty, std::shared_ptr<ViewAnimation>> animations_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
};

}  // namespace plat::ui
