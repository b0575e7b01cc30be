/*
 * Builds and shows a centred alert. make() puts the cancel title first, then the others, gives
 * each a full-width button whose tap comes back through a weak reference, and sizes the alert to
 * fit the title, message and buttons. show() centres it in the key window and registers it with
 * ShownAlerts. A tap sends clickedButtonAtIndex, then willDismiss, then removal, then didDismiss,
 * in that order.
 */
#include "ui/AlertView.h"

#include "ui/AlertViewDelegate.h"
#include "ui/ShownAlerts.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// The vertical layout runs margin, title, margin, message, margin, then the stacked buttons.
constexpr double kMargin = 16;
constexpr double kTitleHeight = 22;
constexpr double kMessageHeight = 40;
constexpr double kButtonHeight = 44;

std::shared_ptr<Label> makeLabel(std::string text, Font font) {
  auto label = std::make_shared<Label>(Rect{});
  label->setText(std::move(text));
  label->setFont(std::move(font));
  label->setTextColor(Color::black());
  label->setTextAlignment(TextAlignment::center);
  label->setNumberOfLines(0);
  return label;
}

}  // namespace

std::shared_ptr<AlertView> AlertView::make(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           std::optional<std::string> cancelTitle,
                                           const std::vector<std::string>& otherTitles) {
  auto alert = std::make_shared<AlertView>(std::move(title), std::move(message), std::move(delegate), Token{});
  std::vector<std::string> titles;
  // Remembered so that firstOtherButtonIndex knows whether index 0 is the cancel button.
  alert->hasCancel_ = cancelTitle.has_value();
  if (cancelTitle) titles.push_back(std::move(*cancelTitle));
  titles.insert(titles.end(), otherTitles.begin(), otherTitles.end());
  const std::weak_ptr<AlertView> weakAlert = alert;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button = Button::make({});
    button->setTitle(titles[i], kControlStateNormal);
    button->setTitleColor(Color::fromRGB255(0, 122, 255), kControlStateNormal);
    const auto index = static_cast<std::int64_t>(i);
    // Weak: the alert owns the button, so a strong capture would keep both alive forever.
    (void)button->addTarget(
        [weakAlert, index](Control&) {
          if (auto self = weakAlert.lock()) self->buttonTapped(index);
        },
        kControlEventTouchUpInside);
    alert->addSubview(button);
    alert->buttons_.push_back(std::move(button));
  }
  // Example with two titles: 3×16 + 22 + 40 + 2×44 gives a height of 198.
  const double height = kMargin * 3 + kTitleHeight + kMessageHeight + kButtonHeight * static_cast<double>(titles.size());
  // Only the size is set here. show() places the centre.
  alert->setBounds({{0, 0}, {kWidth, height}});
  return alert;
}

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     Token /*token*/)
    : View({}), delegate_(std::move(delegate)),
      titleLabel_(makeLabel(std::move(title), Font::boldSystem(17))),
      messageLabel_(makeLabel(std::move(message), Font::system(13))) {
  setBackgroundColor(Color::white());
  addSubview(titleLabel_);
  addSubview(messageLabel_);
}

std::int64_t AlertView::numberOfButtons() const noexcept { return static_cast<std::int64_t>(buttons_.size()); }

std::string AlertView::buttonTitleAtIndex(std::int64_t index) const {
  const auto button = buttonAtIndex(index);
  return button ? button->title(kControlStateNormal) : std::string{};
}

std::int64_t AlertView::firstOtherButtonIndex() const noexcept {
  // With a cancel and one other title this returns 1. With only a cancel it returns kNoButton,
  // because index 1 does not exist.
  const std::int64_t first = hasCancel_ ? 1 : 0;
  return first < numberOfButtons() ? first : kNoButton;
}

std::shared_ptr<Button> AlertView::buttonAtIndex(std::int64_t index) const {
  if (index < 0 || index >= numberOfButtons()) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

void AlertView::show() {
  auto self = std::static_pointer_cast<AlertView>(shared_from_this());
  // With no key window, the alert is attached to no view but still counts as shown and is still
  // registered.
  if (auto window = Window::keyWindow()) {
    const Rect area = window->bounds();
    setCenter({area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
    window->addSubview(self);
  }
  shown_ = true;
  layoutIfNeeded();
  ShownAlerts::current()->add(std::move(self));
}

void AlertView::dismissWithClickedButtonIndex(std::int64_t index, bool /*animated*/) {
  // Dismissing an alert that is not shown tells the delegate nothing.
  if (!shown_) return;
  // The list may hold the last reference; keep the alert alive through the callbacks.
  const auto self = std::static_pointer_cast<AlertView>(shared_from_this());
  // willDismiss arrives while the alert is still in its window and still listed.
  if (auto listener = delegate()) listener->willDismissWithButtonIndex(*this, index);
  shown_ = false;
  removeFromSuperview();
  ShownAlerts::current()->remove(*this);
  // The delegate is locked again, because the weak reference may have expired during willDismiss.
  if (auto listener = delegate()) listener->didDismissWithButtonIndex(*this, index);
}

void AlertView::layoutSubviews() {
  const double inner = bounds().size.width - 2 * kMargin;
  titleLabel_->setFrame({{kMargin, kMargin}, {inner, kTitleHeight}});
  messageLabel_->setFrame({{kMargin, kMargin * 2 + kTitleHeight}, {inner, kMessageHeight}});
  // The buttons start below the message block: 16×3 + 22 + 40 = 110.
  double y = kMargin * 3 + kTitleHeight + kMessageHeight;
  for (const auto& button : buttons_) {
    button->setFrame({{0, y}, {bounds().size.width, kButtonHeight}});
    y += kButtonHeight;
  }
}

void AlertView::buttonTapped(std::int64_t index) {
  // Held so the alert survives the delegate call and the dismissal, even if ShownAlerts held the
  // last other reference.
  const auto self = std::static_pointer_cast<AlertView>(shared_from_this());
  if (auto listener = delegate()) listener->clickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

}  // namespace plat::ui
