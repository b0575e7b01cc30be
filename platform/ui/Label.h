// Label: a view showing text in one font and colour. Sizes come from the selected TextMetrics,
// so a label sized under FixedTextMetrics has an exact frame. It always draws through Pango,
// centred vertically in its bounds as the phone's labels are.
#pragma once

#include <string>
#include <utility>

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/LineBreakMode.h"
#include "ui/TextAlignment.h"
#include "ui/View.h"

namespace plat::ui {

class Label : public View {
 public:
  explicit Label(Rect frame);

  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  // A new text or font asks the superview to lay out again, as the size the text needs changes.
  void setText(std::string text);
  [[nodiscard]] const Font& font() const noexcept { return font_; }
  void setFont(Font font);
  [[nodiscard]] Color textColor() const noexcept { return textColor_; }
  void setTextColor(Color color) noexcept { textColor_ = color; }
  [[nodiscard]] TextAlignment textAlignment() const noexcept { return textAlignment_; }
  void setTextAlignment(TextAlignment alignment) noexcept { textAlignment_ = alignment; }
  // 0 means as many lines as the text needs.
  [[nodiscard]] int numberOfLines() const noexcept { return numberOfLines_; }
  void setNumberOfLines(int lines) noexcept { numberOfLines_ = lines; }
  [[nodiscard]] LineBreakMode lineBreakMode() const noexcept { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode) noexcept { lineBreakMode_ = mode; }
  // The text drawn once more under itself, moved by the offset; clear (the default) for none.
  [[nodiscard]] Color shadowColor() const noexcept { return shadowColor_; }
  void setShadowColor(Color color) noexcept { shadowColor_ = color; }
  [[nodiscard]] Size shadowOffset() const noexcept { return shadowOffset_; }
  void setShadowOffset(Size offset) noexcept { shadowOffset_ = offset; }

  // The size the text needs: one line ignores `size`; more lines wrap to size.width (any width
  // when it is not positive) and stop at numberOfLines.
  [[nodiscard]] Size sizeThatFits(Size size) const;
  // Keeps the origin and takes sizeThatFits(current size).
  void sizeToFit();

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  void contentSizeDidChange();

  std::string text_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment textAlignment_ = TextAlignment::left;
  int numberOfLines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::tailTruncation;
  Color shadowColor_ = Color::clear();
  // The phone's default: one point up.
  Size shadowOffset_{0, -1};
};

}  // namespace plat::ui
