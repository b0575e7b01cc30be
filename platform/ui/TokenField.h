// TokenField: a box of token chips (the people a message goes to) followed by a text field for
// typing more. Each token has a key, unique in the box, and a title shown on its chip. Chips
// flow in rows of kRowHeight and the box's height follows the rows, its origin kept.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/TextFieldDelegate.h"
#include "ui/View.h"

namespace plat::ui {

class TokenFieldDelegate;

class TokenField : public View, public TextFieldDelegate {
  // Only make() builds them: the text field reports to the shared box.
  struct Token {};

 public:
  static constexpr double kRowHeight = 32;
  static constexpr double kChipHeight = 24;
  static constexpr double kPadding = 4;
  // Narrower than this, the text field moves to a row of its own.
  static constexpr double kMinimumInputWidth = 60;

  [[nodiscard]] static std::shared_ptr<TokenField> make(Rect frame);
  TokenField(Rect frame, Token token);

  // False, with nothing changed, when the key is already there.
  [[nodiscard]] bool addToken(std::string key, std::string title);
  // False when there is no such key; else the delegate hears of the removal.
  [[nodiscard]] bool removeToken(const std::string& key);
  // In the order added.
  [[nodiscard]] std::vector<std::string> tokenKeys() const;
  // The chip showing a token; null for an unknown key.
  [[nodiscard]] std::shared_ptr<Label> chip(const std::string& key) const;

  [[nodiscard]] const std::shared_ptr<TextField>& textField() const noexcept { return textField_; }
  [[nodiscard]] const std::string& text() const noexcept { return textField_->text(); }

  [[nodiscard]] std::shared_ptr<TokenFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TokenFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  void layoutSubviews() override;

  // From the text field.
  bool shouldReturn(TextField& field) override;
  void didEndEditing(TextField& field) override;

 private:
  struct Chip {
    std::string key;
    std::shared_ptr<Label> label;
  };

  // Places the chips and the text field, fits the height to the rows, and reports both.
  void relayout();

  std::vector<Chip> chips_;
  std::shared_ptr<TextField> textField_;
  std::weak_ptr<TokenFieldDelegate> delegate_;
};

}  // namespace plat::ui
