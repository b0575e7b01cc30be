// TouchSequence: one finger's life from down to up, delivered to the view it began in, to the
// recognisers of that view and its ancestors, and to the nearest enclosing control as touch
// down and up inside or outside. Points are in the root's coordinates.
#pragma once

#include <memory>
#include <vector>

#include "ui/Geometry.h"
#include "ui/Touch.h"

namespace plat::ui {

class Control;
class GestureRecognizer;
class View;

class TouchSequence {
 public:
  // Puts the finger down on `view` at once.
  TouchSequence(std::shared_ptr<View> view, Point inRoot);

  void moveTo(Point inRoot);
  void end(Point inRoot);
  void cancel(Point inRoot);

 private:
  void deliver(Point inRoot, TouchPhase phase);
  void updateControl(const Touch& touch);

  std::shared_ptr<View> view_;
  std::shared_ptr<Control> control_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
};

}  // namespace plat::ui
