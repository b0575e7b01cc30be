// TextViewDelegate: what a text view asks and tells its owner while a person edits it. Every
// question is answered yes unless the delegate says otherwise.
#pragma once

#include <string>

#include "ui/TextRange.h"

namespace plat::ui {

class TextView;

class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool shouldBeginEditing(TextView& /*view*/) { return true; }
  virtual void didBeginEditing(TextView& /*view*/) {}
  virtual void didEndEditing(TextView& /*view*/) {}
  // `range` is in UTF-16 units of the text before the change.
  virtual bool shouldChangeText(TextView& /*view*/, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual void didChange(TextView& /*view*/) {}
};

}  // namespace plat::ui
