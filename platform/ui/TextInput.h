// TextInput: what the keyboard and a typing person need of a view that takes text (text fields
// and text views): the keys it asks for, the view shown above the keys, and a key press.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "ui/TextInputTraits.h"
#include "ui/View.h"

namespace plat::ui {

class TextInput {
 public:
  virtual ~TextInput() = default;

  [[nodiscard]] KeyboardType keyboardType() const noexcept { return keyboardType_; }
  void setKeyboardType(KeyboardType type) noexcept { keyboardType_ = type; }
  [[nodiscard]] ReturnKeyType returnKeyType() const noexcept { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) noexcept { returnKeyType_ = type; }
  [[nodiscard]] TextAutocapitalization autocapitalizationType() const noexcept { return autocapitalization_; }
  void setAutocapitalizationType(TextAutocapitalization type) noexcept { autocapitalization_ = type; }
  [[nodiscard]] TextAutocorrection autocorrectionType() const noexcept { return autocorrection_; }
  void setAutocorrectionType(TextAutocorrection type) noexcept { autocorrection_ = type; }
  // Shown above the keys while the input is first responder; the keyboard's frame includes it.
  [[nodiscard]] const std::shared_ptr<View>& inputAccessoryView() const noexcept { return accessory_; }
  void setInputAccessoryView(std::shared_ptr<View> view) { accessory_ = std::move(view); }

  // One key press of `text` at the cursor, as a person's edit: the delegate may refuse it, else
  // the text changes and the change is reported. Returns whether the text changed.
  [[nodiscard]] virtual bool insertText(std::string_view text) = 0;

 protected:
  TextInput() = default;
  TextInput(const TextInput&) = default;
  TextInput& operator=(const TextInput&) = default;

 private:
  KeyboardType keyboardType_ = KeyboardType::defaultType;
  ReturnKeyType returnKeyType_ = ReturnKeyType::defaultType;
  TextAutocapitalization autocapitalization_ = TextAutocapitalization::sentences;
  TextAutocorrection autocorrection_ = TextAutocorrection::defaultType;
  std::shared_ptr<View> accessory_;
};

}  // namespace plat::ui
