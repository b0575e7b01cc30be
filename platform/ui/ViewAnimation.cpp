#include "ui/ViewAnimation.h"

#include <utility>

#include "foundation/Clock.h"

namespace plat::ui {

namespace {
thread_local std::weak_ptr<ViewAnimation> currentAnimation;
}  // namespace

ViewAnimation::ViewAnimation(double duration, double delay, AnimationOptions options, Completion completion)
    : startTime_(RunLoop::main().clock().now()),
      delay_(delay),
      duration_(duration),
      options_(options),
      completion_(std::move(completion)) {}

std::shared_ptr<ViewAnimation> ViewAnimation::start(double duration, double delay, AnimationOptions options,
                                                    Completion completion) {
  std::shared_ptr<ViewAnimation> animation(new ViewAnimation(duration, delay, options, std::move(completion)));
  // The timer keeps the animation alive until it ends, even when it changed no view.
  animation->end_ = Timer::scheduled(delay + duration, false, [animation](Timer&) { animation->finish(true); });
  return animation;
}

std::shared_ptr<ViewAnimation> ViewAnimation::current() { return currentAnimation.lock(); }

std::shared_ptr<void> ViewAnimation::makeCurrent() {
  // Nested blocks restore the outer animation when they end.
  auto previous = std::exchange(currentAnimation, weak_from_this());
  return std::shared_ptr<void>(nullptr, [previous = std::move(previous)](void*) { currentAnimation = previous; });
}

void ViewAnimation::interrupt() {
  if (!running_) return;
  running_ = false;
  endTimer();
  RunLoop::main().post([self = shared_from_this()] { self->finish(false); });
}

void ViewAnimation::endTimer() {
  // Invalidating releases the timer's callback, which holds this animation.
  if (const auto end = std::exchange(end_, nullptr)) end->invalidate();
}

void ViewAnimation::finish(bool finished) {
  running_ = false;
  endTimer();
  if (auto completion = std::exchange(completion_, nullptr)) completion(finished);
}

}  // namespace plat::ui
