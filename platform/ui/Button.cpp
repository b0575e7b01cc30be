#include "ui/Button.h"

#include <algorithm>
#include <utility>

namespace plat::ui {

std::shared_ptr<Button> Button::make(Rect frame) {
  auto button = std::make_shared<Button>(frame, Token{});
  button->addSubview(button->titleLabel_);
  return button;
}

Button::Button(Rect frame, Token /*token*/)
    : Control(frame), titleLabel_(std::make_shared<Label>(Rect{})) {
  titleLabel_->setFont(Font::system(15));
  titleLabel_->setTextAlignment(TextAlignment::center);
  refresh();
}

template <class T>
std::optional<T> Button::lookup(const std::map<unsigned, T>& values, unsigned state) const {
  auto at = values.find(state);
  if (at == values.end()) at = values.find(kControlStateNormal);
  if (at == values.end()) return std::nullopt;
  return at->second;
}

void Button::setTitle(std::string title, unsigned state) {
  titles_[state] = std::move(title);
  refresh();
}

std::string Button::title(unsigned state) const { return lookup(titles_, state).value_or(""); }

void Button::setTitleColor(Color color, unsigned state) {
  titleColors_[state] = color;
  refresh();
}

Color Button::titleColor(unsigned state) const {
  return lookup(titleColors_, state).value_or(Color::white());
}

void Button::setBackgroundColor(Color color, unsigned state) {
  backgroundColors_[state] = color;
  refresh();
}

void Button::layoutSubviews() {
  Control::layoutSubviews();
  refresh();
}

void Button::stateDidChange() { refresh(); }

void Button::refresh() {
  titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(currentTitleColor());
  if (const auto background = lookup(backgroundColors_, state())) View::setBackgroundColor(*background);
  // Centred, and never wider or taller than the button.
  const Rect area = bounds();
  Size size = titleLabel_->sizeThatFits(area.size);
  size = {std::min(size.width, area.width()), std::min(size.height, area.height())};
  titleLabel_->setFrame({{area.midX() - size.width / 2, area.midY() - size.height / 2}, size});
}

}  // namespace plat::ui
