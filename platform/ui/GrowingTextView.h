// GrowingTextView: a text view that grows with its text from minNumberOfLines to
// maxNumberOfLines (1 to 3 unless set), keeping its origin, measured through TextMetrics.
// Typing happens in its internal text view; every change of text, typed or set, is reported.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ui/Font.h"
#include "ui/TextView.h"
#include "ui/TextViewDelegate.h"
#include "ui/View.h"

namespace plat::ui {

class GrowingTextViewDelegate;

class GrowingTextView : public View, public TextViewDelegate {
  // Only make() builds them: the internal text view's delegate is the shared view.
  struct Token {};

 public:
  // The frame's height is replaced by the one of minNumberOfLines.
  [[nodiscard]] static std::shared_ptr<GrowingTextView> make(Rect frame);
  GrowingTextView(Rect frame, Token token);

  [[nodiscard]] const std::shared_ptr<TextView>& internalTextView() const noexcept { return textView_; }
  [[nodiscard]] const std::string& text() const noexcept { return textView_->text(); }
  void setText(std::string text);
  [[nodiscard]] const Font& font() const noexcept { return textView_->font(); }
  void setFont(Font font);
  [[nodiscard]] int minNumberOfLines() const noexcept { return minLines_; }
  [[nodiscard]] int maxNumberOfLines() const noexcept { return maxLines_; }
  // At least one line; the maximum never goes below the minimum.
  void setMinNumberOfLines(int lines);
  void setMaxNumberOfLines(int lines);

  [[nodiscard]] std::shared_ptr<GrowingTextViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GrowingTextViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The height the text asks for, within the line limits.
  [[nodiscard]] double fittingHeight() const;

  void layoutSubviews() override;
  void didChange(TextView& view) override;

 private:
  void fitHeight();

  std::shared_ptr<TextView> textView_;
  int minLines_ = 1;
  int maxLines_ = 3;
  std::weak_ptr<GrowingTextViewDelegate> delegate_;
};

}  // namespace plat::ui
