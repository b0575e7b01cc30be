// Touch: one finger on the screen at one moment of its life, as views and recognisers see it.
#pragma once

#include <memory>
#include <utility>

#include "ui/Geometry.h"

namespace plat::ui {

class View;

enum class TouchPhase { began, moved, ended, cancelled };

class Touch {
 public:
  // `inRoot` is in the coordinates of the root of `view`'s tree.
  Touch(std::weak_ptr<View> view, Point inRoot, TouchPhase phase) noexcept
      : view_(std::move(view)), inRoot_(inRoot), phase_(phase) {}

  // The view the touch began in; null once that view is gone.
  [[nodiscard]] std::shared_ptr<View> view() const noexcept { return view_.lock(); }
  [[nodiscard]] TouchPhase phase() const noexcept { return phase_; }
  // In `view`'s bounds coordinates; a null view means the root's.
  [[nodiscard]] Point locationIn(const View* view) const;

 private:
  std::weak_ptr<View> view_;
  Point inRoot_;
  TouchPhase phase_;
};

}  // namespace plat::ui
