/*
 * Lays out token chips in rows with the text field after them, and passes the text field's events
 * on to its own delegate. make() sets the box as the text field's delegate and hooks the field's
 * editing-changed event through a weak reference, so the text field never keeps the box alive.
 * Adding or removing a token and each layout pass all run relayout. relayout places everything,
 * fits the height to the rows and notifies the delegate.
 */
#include "ui/TokenField.h"

#include <algorithm>

#include "ui/TextMetrics.h"
#include "ui/TokenFieldDelegate.h"

namespace plat::ui {
namespace {

constexpr double kChipInset = 10;
constexpr double kSpacing = 4;
Font chipFont() { return Font::system(15); }
constexpr Color kChipColor = Color::fromRGB255(220, 232, 255);
constexpr Color kChipTextColor = Color::fromRGB255(30, 100, 220);

}  // namespace

std::shared_ptr<TokenField> TokenField::make(Rect frame) {
  // Built as a shared object first: the delegate link and the event hook below both need a weak
  // reference to it.
  auto field = std::make_shared<TokenField>(frame, Token{});
  field->textField_->setDelegate(std::weak_ptr<TextFieldDelegate>(field));
  (void)field->textField_->addTarget(
      [weak = std::weak_ptr<TokenField>(field)](Control&) {
        const auto self = weak.lock();
        if (!self) return;
        if (const auto listener = self->delegate()) listener->textDidChange(*self, self->text());
      },
      kControlEventEditingChanged);
  field->addSubview(field->textField_);
  field->relayout();
  return field;
}

TokenField::TokenField(Rect frame, Token /*token*/)
    : View(frame), textField_(std::make_shared<TextField>(Rect{})) {
  textField_->setFont(chipFont());
}

bool TokenField::addToken(std::string key, std::string title) {
  // Keys are unique; for a duplicate key, nothing changes: no chip, no relayout.
  if (chip(key)) return false;
  auto label = std::make_shared<Label>(Rect{});
  label->setText(std::move(title));
  label->setFont(chipFont());
  label->setTextColor(kChipTextColor);
  label->setTextAlignment(TextAlignment::center);
  label->setBackgroundColor(kChipColor);
  label->layer().setCornerRadius(kChipHeight / 2);
  // Chips go below the text field in subview order, so the field stays on top of them.
  insertSubviewBelow(label, *textField_);
  chips_.push_back({std::move(key), std::move(label)});
  relayout();
  return true;
}

bool TokenField::removeToken(const std::string& key) {
  const auto at = std::find_if(chips_.begin(), chips_.end(), [&](const Chip& c) { return c.key == key; });
  if (at == chips_.end()) return false;
  // Kept alive through the delegate, which may drop the last other reference.
  const auto kept = shared_from_this();
  const std::string removed = at->key;
  at->label->removeFromSuperview();
  chips_.erase(at);
  relayout();
  if (const auto listener = delegate()) listener->didRemoveToken(*this, removed);
  return true;
}

std::vector<std::string> TokenField::tokenKeys() const {
  std::vector<std::string> keys;
  for (const Chip& c : chips_) keys.push_back(c.key);
  return keys;
}

std::shared_ptr<Label> TokenField::chip(const std::string& key) const {
  const auto at = std::find_if(chips_.begin(), chips_.end(), [&](const Chip& c) { return c.key == key; });
  return at == chips_.end() ? nullptr : at->label;
}

void TokenField::layoutSubviews() { relayout(); }

void TokenField::relayout() {
  const double width = bounds().width();
  const double right = width - kPadding;
  double x = kPadding;
  int row = 0;
  for (const Chip& c : chips_) {
    // A chip is its title's one-line width plus an inset on each side, capped at the row's inner
    // width. A 50-point title gives 70 points; a 300-point title in a 200-point box gives 192.
    const double chipWidth =
        std::min(measureText(c.label->text(), chipFont()).width + 2 * kChipInset, std::max(0.0, right - kPadding));
    // Wraps only when the row already holds a chip, so a chip wider than the row still takes a row
    // of its own without leaving an empty one.
    if (x > kPadding && x + chipWidth > right) {
      ++row;
      x = kPadding;
    }
    // Centred in its row: (32 - 24) / 2 puts it 4 points below the row's top.
    c.label->setFrame({{x, row * kRowHeight + (kRowHeight - kChipHeight) / 2}, {chipWidth, kChipHeight}});
    x += chipWidth + kSpacing;
  }
  // After the last chip, the text field stays on the row only if at least kMinimumInputWidth is
  // left; on an empty row it always stays.
  if (x > kPadding && right - x < kMinimumInputWidth) {
    ++row;
    x = kPadding;
  }
  textField_->setFrame({{x, row * kRowHeight}, {std::max(0.0, right - x), kRowHeight}});

  const auto kept = shared_from_this();
  const double height = (row + 1) * kRowHeight;
  const auto listener = delegate();
  // Only a change of height moves the frame and reports a new size, while didChangeLayout follows
  // every pass. For example, two rows give 64 points.
  if (height != bounds().height()) {
    const Rect current = frame();
    setFrame({current.origin, {current.width(), height}});
    if (listener) listener->didChangeSize(*this, frame().size);
  }
  if (listener) listener->didChangeLayout(*this);
}

bool TokenField::shouldReturn(TextField& /*field*/) {
  if (const auto listener = delegate()) listener->didPressReturn(*this);
  return true;
}

void TokenField::didEndEditing(TextField& /*field*/) {
  if (const auto listener = delegate()) listener->didEndEditing(*this);
}

}  // namespace plat::ui
