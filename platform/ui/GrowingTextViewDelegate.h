// GrowingTextViewDelegate: what a growing text view tells its owner, which usually moves the
// bar holding it as it grows.
#pragma once

namespace plat::ui {

class GrowingTextView;

class GrowingTextViewDelegate {
 public:
  virtual ~GrowingTextViewDelegate() = default;
  // Before the frame takes the new height.
  virtual void willChangeHeight(GrowingTextView& /*view*/, double /*height*/) {}
  virtual void didChange(GrowingTextView& /*view*/) {}
};

}  // namespace plat::ui
