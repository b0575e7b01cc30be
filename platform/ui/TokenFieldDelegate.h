// TokenFieldDelegate: what a token field tells its owner as a person types in it and as its
// tokens come and go.
#pragma once

#include <string>

#include "ui/Geometry.h"

namespace plat::ui {

class TokenField;

class TokenFieldDelegate {
 public:
  virtual ~TokenFieldDelegate() = default;
  // After each edit of the typed text.
  virtual void textDidChange(TokenField& /*field*/, const std::string& /*text*/) {}
  // After the field grew or shrank to hold its rows.
  virtual void didChangeSize(TokenField& /*field*/, Size /*size*/) {}
  virtual void didRemoveToken(TokenField& /*field*/, const std::string& /*key*/) {}
  virtual void didEndEditing(TokenField& /*field*/) {}
  // After the chips and the text field were placed again.
  virtual void didChangeLayout(TokenField& /*field*/) {}
  virtual void didPressReturn(TokenField& /*field*/) {}
};

}  // namespace plat::ui
