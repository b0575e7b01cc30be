// GestureRecognizerDelegate: lets an owner keep chosen touches from a recogniser.
#pragma once

namespace plat::ui {

class GestureRecognizer;
class Touch;

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // False keeps the touch, from its start to its end, away from the recogniser.
  [[nodiscard]] virtual bool shouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) = 0;
};

}  // namespace plat::ui
