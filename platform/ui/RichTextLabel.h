// RichTextLabel: a label whose text is the small rich-text markup (see RichTextMarkup): coloured
// and underlined stretches, inline pictures and links that report their target when tapped.
// It lays out and draws through Pango whatever TextMetrics is selected, since the fixed metrics
// know nothing of pictures; lines wrap at the label's width and start at its top.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/RichTextLink.h"
#include "ui/RichTextMarkup.h"
#include "ui/TextAlignment.h"
#include "ui/TextStyle.h"
#include "ui/View.h"

namespace plat::ui {

class RichTextLabelDelegate;

class RichTextLabel : public View {
 public:
  explicit RichTextLabel(Rect frame);

  // The markup as given.
  [[nodiscard]] const std::string& text() const noexcept { return markup_; }
  // Bytes that are not UTF-8 show as U+FFFD.
  void setText(std::string markup);
  // What a person reads: the text without tags, entities decoded, pictures left out.
  [[nodiscard]] std::string plainText() const;
  // In the order they appear; an anchor without text cannot be seen or tapped and is left out.
  [[nodiscard]] std::vector<RichTextLink> links() const;
  [[nodiscard]] const RichText& richText() const noexcept { return parsed_; }

  [[nodiscard]] const Font& font() const noexcept { return font_; }
  void setFont(Font font) { font_ = std::move(font); }
  // The colour of text outside any <font color>.
  [[nodiscard]] Color textColor() const noexcept { return textColor_; }
  void setTextColor(Color color) noexcept { textColor_ = color; }
  [[nodiscard]] TextAlignment textAlignment() const noexcept { return textAlignment_; }
  void setTextAlignment(TextAlignment alignment) noexcept { textAlignment_ = alignment; }

  [[nodiscard]] std::shared_ptr<RichTextLabelDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RichTextLabelDelegate> delegate) { delegate_ = std::move(delegate); }

  // The size the whole text needs when wrapped at the label's width.
  [[nodiscard]] Size optimumSize() const;

  // What a tap on the first link with this target does: the delegate hears of it once. False,
  // with nothing sent, when no link shows that target.
  [[nodiscard]] bool selectLink(std::string_view target);

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  // The runs as one text with a style per run; a picture is one U+FFFC in a box.
  struct Styled {
    std::string text;
    std::vector<TextStyle> styles;
  };
  [[nodiscard]] Styled styled() const;

  std::string markup_;
  RichText parsed_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  TextAlignment textAlignment_ = TextAlignment::left;
  std::weak_ptr<RichTextLabelDelegate> delegate_;
};

}  // namespace plat::ui
