// PanGestureRecognizer: a dragging finger. Begins on the first move, changes on each later one,
// ends when lifted; a touch that never moved fails.
#pragma once

#include "ui/GestureRecognizer.h"

namespace plat::ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  // How far the finger moved since the gesture's start, along `view`'s axes (null: the root's).
  [[nodiscard]] Point translationInView(const View* view) const;

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

 private:
  Point startInRoot_;
};

}  // namespace plat::ui
