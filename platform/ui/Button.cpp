/*
 * Keeps each look of the button in a map from control state to value. Every setter stores into its
 * map and then calls refresh(), which copies the current state's values into the title label and
 * image views and lays them out again. The background image view sits lowest, then the image view,
 * then the title label.
 */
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

// Matches the state exactly: a combined state such as highlighted and selected needs its own
// entry, or it falls back to the normal state's entry, then to nothing.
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

void Button::setImage(std::optional<Image> image, unsigned state) {
  if (image) {
    images_.insert_or_assign(state, std::move(*image));
  } else {
    images_.erase(state);
  }
  // When the background image view already exists, the image view goes just above it at index 1. A
  // background image view made later goes to index 0, under both the image and the title.
  ensureImageView(imageView_, backgroundImageView_ ? 1 : 0);
  refresh();
}

std::optional<Image> Button::image(unsigned state) const { return lookup(images_, state); }

void Button::setBackgroundImage(std::optional<Image> image, unsigned state) {
  if (image) {
    backgroundImages_.insert_or_assign(state, std::move(*image));
  } else {
    backgroundImages_.erase(state);
  }
  ensureImageView(backgroundImageView_, 0);
  refresh();
}

std::optional<Image> Button::backgroundImage(unsigned state) const { return lookup(backgroundImages_, state); }

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
  contentAlignment_ = alignment;
  layOutContent();
}

void Button::ensureImageView(std::shared_ptr<ImageView>& view, std::size_t index) {
  if (view) return;
  view = std::make_shared<ImageView>(Rect{});
  insertSubviewAt(view, index);
}

void Button::layoutSubviews() {
  Control::layoutSubviews();
  refresh();
}

void Button::stateDidChange() { refresh(); }

void Button::refresh() {
  titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(currentTitleColor());
  // With no entry for the state or for the normal state, the plain background colour is left as it
  // is.
  if (const auto background = lookup(backgroundColors_, state())) View::setBackgroundColor(*background);
  if (backgroundImageView_) backgroundImageView_->setImage(currentBackgroundImage());
  if (imageView_) imageView_->setImage(currentImage());
  layOutContent();
}

void Button::layOutContent() {
  const Rect area = bounds();
  if (backgroundImageView_) backgroundImageView_->setFrame(area);
  // Neither the image nor the title is ever wider or taller than the button.
  const auto fit = [](Size size, Size limit) {
    return Size{std::min(size.width, limit.width), std::min(size.height, limit.height)};
  };
  const auto shownImage = imageView_ ? imageView_->image() : std::nullopt;
  const Size imageSize = shownImage ? fit(shownImage->size(), area.size) : Size{};
  const Size titleRoom{area.width() - imageSize.width, area.height()};
  Size titleSize = fit(titleLabel_->sizeThatFits(titleRoom), titleRoom);
  // Under fill the title takes all the width the image leaves, so the content starts at the left
  // edge.
  if (contentAlignment_ == ContentHorizontalAlignment::fill) titleSize.width = titleRoom.width;

  const double contentWidth = imageSize.width + titleSize.width;
  // Content is centred by default. In 100×40 bounds, a 20×20 image and a 50×18 title make 70
  // points of content, so x = 50 − 35 = 15. The image lands at (15, 10) and the title at (35, 11).
  double x = area.midX() - contentWidth / 2;
  if (contentAlignment_ == ContentHorizontalAlignment::left || contentAlignment_ == ContentHorizontalAlignment::fill) {
    x = area.minX();
  } else if (contentAlignment_ == ContentHorizontalAlignment::right) {
    x = area.maxX() - contentWidth;
  }
  if (imageView_) imageView_->setFrame({{x, area.midY() - imageSize.height / 2}, imageSize});
  titleLabel_->setFrame({{x + imageSize.width, area.midY() - titleSize.height / 2}, titleSize});
}

}  // namespace plat::ui
