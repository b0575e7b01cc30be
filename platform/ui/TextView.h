// TextView: a text input of many lines, wrapped to its width. A person's typing replaces the
// selection, asks the delegate first, then tells it and posts the text-did-change notification;
// setting the text from code does neither. The cursor ends up after the new text either way.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/TextInput.h"
#include "ui/TextRange.h"
#include "ui/View.h"

namespace plat::ui {

class TextViewDelegate;

class TextView : public View, public TextInput {
 public:
  static constexpr const char* kTextDidChangeNotification = "UITextViewTextDidChangeNotification";
  // Between the bounds and the text on every side.
  static constexpr double kTextInset = 8;

  explicit TextView(Rect frame);

  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  void setText(std::string text);
  [[nodiscard]] const Font& font() const noexcept { return font_; }
  void setFont(Font font) { font_ = std::move(font); }
  [[nodiscard]] Color textColor() const noexcept { return textColor_; }
  void setTextColor(Color color) noexcept { textColor_ = color; }
  [[nodiscard]] bool isEditable() const noexcept { return editable_; }
  void setEditable(bool editable) noexcept { editable_ = editable; }
  // In UTF-16 units; a range past the text is cut to it.
  [[nodiscard]] TextRange selectedRange() const noexcept { return selectedRange_; }
  void setSelectedRange(TextRange range);

  [[nodiscard]] std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
  [[nodiscard]] bool isEditing() const noexcept { return isFirstResponder(); }

  // Typing `text` over the selection; returns whether the text changed.
  [[nodiscard]] bool insertText(std::string_view text) override;

  [[nodiscard]] bool canBecomeFirstResponder() const override { return editable_; }
  void drawRect(Rect rect, DrawContext& context) const override;

 protected:
  [[nodiscard]] bool shouldBecomeFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  std::string text_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  bool editable_ = true;
  TextRange selectedRange_;
  std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace plat::ui
