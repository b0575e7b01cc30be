/*
 * Implements a one-line text input. A person's edit builds the new text, asks the delegate, builds
 * it again, stores it and reports it to targets and then to the notification centre; setText only
 * stores. The first-responder callbacks set the editing flag, which decides whether the side views
 * and clear button show, and placeSideViews applies that at once. textRect works out the space
 * left by the border, side views and clear button, and drawRect paints the border, the text,
 * placeholder or dots, the caret and the clear button around it.
 */
#include "ui/TextField.h"

#include <algorithm>

#include "foundation/NotificationCenter.h"
#include "foundation/Text.h"
#include "ui/DrawContext.h"
#include "ui/PangoTextMetrics.h"
#include "ui/TextFieldDelegate.h"

namespace plat::ui {
namespace {

// Inset applied on both sides for any border style.
constexpr double kBorderInset = 7;
constexpr double kClearButtonGap = 5;
constexpr Color kPlaceholderColor{0.7, 0.7, 0.7, 1};
constexpr Color kBorderColor{0.75, 0.75, 0.75, 1};
constexpr Color kCaretColor{0.26, 0.42, 0.95, 1};
constexpr double kRoundedRectRadius = 5;

}  // namespace

TextField::TextField(Rect frame) : Control(frame) {}

void TextField::setText(std::string text) { text_ = std::move(text); }

void TextField::setLeftView(std::shared_ptr<View> view) { replaceSideView(leftView_, std::move(view)); }

void TextField::setRightView(std::shared_ptr<View> view) { replaceSideView(rightView_, std::move(view)); }

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  leftViewMode_ = mode;
  placeSideViews();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  rightViewMode_ = mode;
  placeSideViews();
}

// Detaches the old view before taking the new one; a null view just empties the slot.
void TextField::replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
  if (slot) slot->removeFromSuperview();
  slot = std::move(view);
  if (slot) addSubview(slot);
  placeSideViews();
}

bool TextField::showsInMode(TextFieldViewMode mode) const noexcept {
  switch (mode) {
    case TextFieldViewMode::never:
      return false;
    case TextFieldViewMode::whileEditing:
      return editing_;
    case TextFieldViewMode::unlessEditing:
      return !editing_;
    case TextFieldViewMode::always:
      return true;
  }
  return false;
}

bool TextField::isClearButtonVisible() const noexcept { return !text_.empty() && showsInMode(clearButtonMode_); }

bool TextField::isLeftViewVisible() const noexcept { return leftView_ && showsInMode(leftViewMode_); }

bool TextField::isRightViewVisible() const noexcept { return rightView_ && showsInMode(rightViewMode_); }

void TextField::layoutSubviews() { placeSideViews(); }

// At once rather than at the next layout: visibility follows the editing state immediately.
void TextField::placeSideViews() {
  const Rect area = bounds();
  if (leftView_) {
    const Size size = leftView_->frame().size;
    // Each side view keeps its own size, pinned to its edge and centred vertically; it is hidden
    // rather than removed, so it stays in place for the next mode change.
    leftView_->setFrame({{area.minX(), area.midY() - size.height / 2}, size});
    leftView_->setHidden(!isLeftViewVisible());
  }
  if (rightView_) {
    const Size size = rightView_->frame().size;
    rightView_->setFrame({{area.maxX() - size.width, area.midY() - size.height / 2}, size});
    rightView_->setHidden(!isRightViewVisible());
  }
}

bool TextField::insertText(std::string_view text) {
  // Appends at the end: for "abc" the range is {3, 0}, in UTF-16 units.
  return replaceCharacters({utf16Length(text_), 0}, text);
}

bool TextField::replaceCharacters(TextRange range, std::string_view replacement) {
  // Kept alive through the delegate and the targets, which may drop the last other reference.
  const auto kept = shared_from_this();
  // The first attempt only checks the range, so an invalid one is refused before the delegate
  // hears of it.
  if (!replacingCharacters(text_, range, replacement)) return false;
  if (const auto listener = delegate(); listener && !listener->shouldChangeCharacters(*this, range, std::string(replacement))) {
    return false;
  }
  // Taken again: the delegate may have changed the text while it was asked.
  auto changed = replacingCharacters(text_, range, replacement);
  if (!changed) return false;
  text_ = std::move(*changed);
  reportUserEdit();
  return true;
}

bool TextField::clearButtonTapped() {
  const auto kept = shared_from_this();
  // The delegate may veto; otherwise the text empties and the edit is reported even if it was
  // already empty.
  if (const auto listener = delegate(); listener && !listener->shouldClear(*this)) return false;
  text_.clear();
  reportUserEdit();
  return true;
}

bool TextField::returnKeyPressed() {
  const auto listener = delegate();
  // With no delegate the key is accepted.
  return !listener || listener->shouldReturn(*this);
}

void TextField::reportUserEdit() {
  sendActionsForControlEvents(kControlEventEditingChanged);
  // Observers get this field's address as the notification's object.
  NotificationCenter::defaultCenter().post(kTextDidChangeNotification, static_cast<const void*>(this));
}

bool TextField::shouldBecomeFirstResponder() {
  const auto listener = delegate();
  return !listener || listener->shouldBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
  const auto listener = delegate();
  return !listener || listener->shouldEndEditing(*this);
}

void TextField::didBecomeFirstResponder() {
  // The editing flag changes before the side views are placed, so whileEditing and unlessEditing
  // views switch at once; the delegate hears next, then the targets.
  editing_ = true;
  placeSideViews();
  if (const auto listener = delegate()) listener->didBeginEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidBegin);
}

void TextField::didResignFirstResponder() {
  editing_ = false;
  placeSideViews();
  if (const auto listener = delegate()) listener->didEndEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidEnd);
}

Rect TextField::textRect() const {
  // With a 200-wide field and a rounded border the area starts as 7..193; a visible 20-wide left
  // view at x 0 moves left to 20, and a visible clear button takes 19 + 5 off the right, leaving
  // 20..169, 149 wide.
  const Rect area = bounds();
  double left = area.minX();
  double right = area.maxX();
  if (borderStyle_ != TextBorderStyle::none) {
    left += kBorderInset;
    right -= kBorderInset;
  }
  if (isLeftViewVisible()) left = std::max(left, leftView_->frame().maxX());
  if (isRightViewVisible()) right = std::min(right, rightView_->frame().minX());
  if (isClearButtonVisible()) right -= kClearButtonSize + kClearButtonGap;
  return {{left, area.minY()}, {std::max(0.0, right - left), area.height()}};
}

void TextField::drawRect(Rect rect, DrawContext& context) const {
  switch (borderStyle_) {
    case TextBorderStyle::none:
      break;
    case TextBorderStyle::line:
      // Strokes are inset by half their width so the 1-point line stays inside the bounds.
      context.strokeRect(rect.insetBy(0.5, 0.5), Color::black(), 1);
      break;
    case TextBorderStyle::bezel:
      context.strokeRect(rect.insetBy(0.5, 0.5), Color::gray(), 1);
      break;
    case TextBorderStyle::roundedRect:
      context.fillRoundedRect(rect, kRoundedRectRadius, Color::white());
      context.strokeRoundedRect(rect.insetBy(0.5, 0.5), kRoundedRectRadius, kBorderColor, 1);
      break;
  }
  const PangoTextMetrics& pango = PangoTextMetrics::shared();
  const Rect area = textRect();
  // The placeholder shows whenever the text is empty, secure or not, in its own colour.
  const bool showsPlaceholder = text_.empty();
  std::string shown;
  if (showsPlaceholder) {
    shown = placeholder_;
  } else if (secure_) {
    // Five UTF-16 units of text draw as five dots.
    for (std::size_t i = utf16Length(text_); i > 0; --i) shown += "\u2022";
  } else {
    shown = text_;
  }
  pango.drawText(context.native(), shown, font_, showsPlaceholder ? kPlaceholderColor : textColor_, area,
                 area.height(), textAlignment_, LineBreakMode::tailTruncation);
  if (editing_) {
    // The caret after the text, where typing goes.
    const double width = showsPlaceholder ? 0 : std::min(pango.measureText(shown, font_).width, area.width());
    double x = area.minX() + width;
    if (textAlignment_ == TextAlignment::center) x = area.midX() + width / 2;
    if (textAlignment_ == TextAlignment::right) x = area.maxX();
    const double height = pango.lineHeight(font_);
    // Drawn 1 point right of x, two wide and one line tall around the middle.
    context.strokeLine({x + 1, area.midY() - height / 2}, {x + 1, area.midY() + height / 2}, kCaretColor, 2);
  }
  if (isClearButtonVisible()) {
    const double size = kClearButtonSize;
    // The button fills the space textRect reserved: 5 points past the text area's right edge, 19
    // square, with a cross inset 6 points.
    const Rect button{{area.maxX() + kClearButtonGap, area.midY() - size / 2}, {size, size}};
    context.fillRoundedRect(button, size / 2, Color::fromRGB255(178, 178, 178));
    const Rect cross = button.insetBy(6, 6);
    context.strokeLine({cross.minX(), cross.minY()}, {cross.maxX(), cross.maxY()}, Color::white(), 1.5);
    context.strokeLine({cross.maxX(), cross.minY()}, {cross.minX(), cross.maxY()}, Color::white(), 1.5);
  }
}

}  // namespace plat::ui
