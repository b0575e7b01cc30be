// TouchSequence: one finger's life from down to up, delivered to the recognisers of the view it
// began in and of its ancestors, then to that view (cancelled there once a recogniser that
// cancels touches in view recognises), and to the nearest enclosing control, which tracks it.
// Points are in the root's coordinates.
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
  void deliverToView(const Touch& touch);

  std::shared_ptr<View> view_;
  std::shared_ptr<Control> control_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  // Set once the view got touchesCancelled in place of the rest of the touch.
  bool viewCancelled_ = false;
};

}  // namespace plat::ui
