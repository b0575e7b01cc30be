// TextField: a one-line text input. A person's edits (typing, the clear button) go through the
// delegate, then reach targets as editing events and observers as a text-did-change
// notification; setting the text from code does neither. The text, its placeholder, the border
// and the clear button are drawn; the side views are subviews shown by their modes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/TextAlignment.h"
#include "ui/TextInput.h"
#include "ui/TextRange.h"

namespace plat::ui {

class TextFieldDelegate;

enum class TextBorderStyle { none, line, bezel, roundedRect };

// When a side view or the clear button shows.
enum class TextFieldViewMode { never, whileEditing, unlessEditing, always };

class TextField : public Control, public TextInput {
 public:
  static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
  static constexpr double kClearButtonSize = 19;

  explicit TextField(Rect frame);

  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  void setText(std::string text);
  [[nodiscard]] const std::string& placeholder() const noexcept { return placeholder_; }
  void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
  [[nodiscard]] const Font& font() const noexcept { return font_; }
  void setFont(Font font) { font_ = std::move(font); }
  [[nodiscard]] Color textColor() const noexcept { return textColor_; }
  void setTextColor(Color color) noexcept { textColor_ = color; }
  [[nodiscard]] TextAlignment textAlignment() const noexcept { return textAlignment_; }
  void setTextAlignment(TextAlignment alignment) noexcept { textAlignment_ = alignment; }
  [[nodiscard]] TextBorderStyle borderStyle() const noexcept { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style) noexcept { borderStyle_ = style; }
  // Drawn as one dot per UTF-16 unit.
  [[nodiscard]] bool isSecureTextEntry() const noexcept { return secure_; }
  void setSecureTextEntry(bool secure) noexcept { secure_ = secure; }

  [[nodiscard]] TextFieldViewMode clearButtonMode() const noexcept { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode) noexcept { clearButtonMode_ = mode; }
  [[nodiscard]] const std::shared_ptr<View>& leftView() const noexcept { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  [[nodiscard]] TextFieldViewMode leftViewMode() const noexcept { return leftViewMode_; }
  void setLeftViewMode(TextFieldViewMode mode);
  [[nodiscard]] const std::shared_ptr<View>& rightView() const noexcept { return rightView_; }
  void setRightView(std::shared_ptr<View> view);
  [[nodiscard]] TextFieldViewMode rightViewMode() const noexcept { return rightViewMode_; }
  void setRightViewMode(TextFieldViewMode mode);
  // From the mode and the editing state; the clear button also needs some text.
  [[nodiscard]] bool isClearButtonVisible() const noexcept;
  [[nodiscard]] bool isLeftViewVisible() const noexcept;
  [[nodiscard]] bool isRightViewVisible() const noexcept;

  [[nodiscard]] std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
  // Between becoming and resigning first responder.
  [[nodiscard]] bool isEditing() const noexcept { return editing_; }

  // A person's edits, as described at the top. Each returns whether the text changed; a range
  // that ends past the text or splits a character is refused like the delegate refusing it.
  [[nodiscard]] bool insertText(std::string_view text) override;
  [[nodiscard]] bool replaceCharacters(TextRange range, std::string_view replacement);
  // The clear button tapped: empties the text unless the delegate says no.
  [[nodiscard]] bool clearButtonTapped();
  // The Return key: the delegate's answer.
  [[nodiscard]] bool returnKeyPressed();

  [[nodiscard]] bool canBecomeFirstResponder() const override { return isEnabled(); }
  void layoutSubviews() override;
  void drawRect(Rect rect, DrawContext& context) const override;

 protected:
  [[nodiscard]] bool shouldBecomeFirstResponder() override;
  [[nodiscard]] bool shouldResignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  [[nodiscard]] bool showsInMode(TextFieldViewMode mode) const noexcept;
  void replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
  void placeSideViews();
  // After a person's edit: targets, then observers.
  void reportUserEdit();
  [[nodiscard]] Rect textRect() const;

  std::string text_;
  std::string placeholder_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment textAlignment_ = TextAlignment::left;
  TextBorderStyle borderStyle_ = TextBorderStyle::none;
  bool secure_ = false;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::never;
  std::shared_ptr<View> leftView_;
  TextFieldViewMode leftViewMode_ = TextFieldViewMode::never;
  std::shared_ptr<View> rightView_;
  TextFieldViewMode rightViewMode_ = TextFieldViewMode::never;
  std::weak_ptr<TextFieldDelegate> delegate_;
  bool editing_ = false;
};

}  // namespace plat::ui
