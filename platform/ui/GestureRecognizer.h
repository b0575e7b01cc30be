// GestureRecognizer: watches the touches of the view it is attached to (and of its subviews)
// and turns them into one gesture. Targets run on every change of state but to failed or
// possible; after ended, cancelled or failed the recogniser returns to possible for the next
// touch. Single-finger only.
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

class GestureRecognizer {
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

  // Called by View::addGestureRecognizer.
  void attachTo(std::weak_ptr<View> view) noexcept { view_ = std::move(view); }
  // Asks the delegate when a touch begins; the answer holds for the whole touch.
  [[nodiscard]] bool shouldReceive(const Touch& touch);
  // Feeds one phase of a touch the recogniser accepted.
  void handle(const Touch& touch);

 protected:
  virtual void touchBegan(const Touch& touch) = 0;
  virtual void touchMoved(const Touch& touch) = 0;
  virtual void touchEnded(const Touch& touch) = 0;
  virtual void touchCancelled();
  // Clears per-gesture data before the next touch.
  virtual void reset() {}
  void setState(State state);
  [[nodiscard]] bool isActive() const noexcept { return state_ == State::began || state_ == State::changed; }

 private:
  State state_ = State::possible;
  std::weak_ptr<View> view_;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<Action> targets_;
  std::optional<Touch> last_;
};

}  // namespace plat::ui
