// TextFieldDelegate: what a text field asks and tells its owner while a person edits it. Every
// question is answered yes unless the delegate says otherwise.
#pragma once

#include <string>

#include "ui/TextRange.h"

namespace plat::ui {

class TextField;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool shouldBeginEditing(TextField& /*field*/) { return true; }
  virtual void didBeginEditing(TextField& /*field*/) {}
  virtual bool shouldEndEditing(TextField& /*field*/) { return true; }
  virtual void didEndEditing(TextField& /*field*/) {}
  // The Return key; the field does nothing more itself.
  virtual bool shouldReturn(TextField& /*field*/) { return true; }
  virtual bool shouldClear(TextField& /*field*/) { return true; }
  // `range` is in UTF-16 units of the text before the change.
  virtual bool shouldChangeCharacters(TextField& /*field*/, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
};

}  // namespace plat::ui
