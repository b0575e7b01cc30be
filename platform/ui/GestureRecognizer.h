// GestureRecognizer: watches the touches of the view it is attached to (and of its subviews)
// and turns them into one gesture. Targets run on every change of state but to failed or
// possible; after ended, cancelled or failed the recogniser returns to possible for the next
// gesture. One still possible when its finger lifts waits for another touch (a double tap) and
// must end or fail by itself. Single-finger only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Touch.h"

namespace plat::ui {

class GestureRecognizerDelegate;
class View;

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  enum class State { possible, began, changed, ended, cancelled, failed };
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer() = default;
  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  [[nodiscard]] State state() const noexcept { return state_; }
  [[nodiscard]] std::shared_ptr<View> view() const noexcept { return view_.lock(); }
  // Where the last touch was, in `view`'s bounds coordinates (null: the root's).
  [[nodiscard]] Point locationInView(const View* view) const;
  void addTarget(Action action) { targets_.push_back(std::move(action)); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) noexcept { delegate_ = std::move(delegate); }
  // True by default: once the gesture is recognised, the view the touch began in gets
  // touchesCancelled in place of the rest of the touch.
  [[nodiscard]] bool cancelsTouchesInView() const noexcept { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) noexcept { cancelsTouchesInView_ = cancels; }
  // Holds this recogniser's gesture back until `other` has failed at its own, and fails it when
  // `other` recognises first: a single tap waiting for a double tap.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

  // Called by View::addGestureRecognizer.
  void attachTo(std::weak_ptr<View> view) noexcept { view_ = std::move(view); }
  // Asks the delegate when a touch begins; the answer holds for the whole touch.
  [[nodiscard]] bool shouldReceive(const Touch& touch);
  // Feeds one phase of a touch the recogniser accepted. True once the gesture was recognised
  // during this touch and the recogniser cancels touches in view.
  [[nodiscard]] bool handle(const Touch& touch);
  // Moves to `state` and runs the targets as a recognised gesture would, with no touch: drives
  // screens in tests. Ended, cancelled and failed return the recogniser to possible.
  void fire(State state);

 protected:
  virtual void touchBegan(const Touch& touch) = 0;
  virtual void touchMoved(const Touch& touch) = 0;
  virtual void touchEnded(const Touch& touch) = 0;
  virtual void touchCancelled();
  // Clears per-gesture data before the next touch.
  virtual void reset() {}
  // Began and ended wait while a required recogniser may still recognise.
  void setState(State state);
  [[nodiscard]] bool isActive() const noexcept { return state_ == State::began || state_ == State::changed; }

 private:
  void apply(State state);
  // Back to possible with the per-gesture data cleared.
  void restart();
  [[nodiscard]] bool inGesture() const noexcept;
  [[nodiscard]] bool waitsForRequired() const;
  void requiredDidFail();
  void requiredDidRecognize();

  State state_ = State::possible;
  bool cancelsTouchesInView_ = true;
  bool touching_ = false;
  // Possible when the last finger lifted: waiting for another touch.
  bool waitingForTouch_ = false;
  bool recognizedInTouch_ = false;
  std::optional<State> deferred_;
  std::weak_ptr<GestureRecognizer> required_;
  bool requiredFailed_ = false;
  std::vector<std::weak_ptr<GestureRecognizer>> dependents_;
  std::weak_ptr<View> view_;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<Action> targets_;
  std::optional<Touch> last_;
};

}  // namespace plat::ui
