/*
 * Builds and shows an action sheet. make() orders the titles destructive, then others, then
 * cancel, and creates one full-width button per title whose tap comes back through a weak
 * reference. showInView() pins the sheet to the bottom of the host view and registers it with
 * ShownAlerts, which keeps it alive until a tap or dismissWithClickedButtonIndex removes it. On a
 * tap, the delegate hears of it before the dismissal.
 */
#include "ui/ActionSheet.h"

#include "ui/ActionSheetDelegate.h"
#include "ui/ShownAlerts.h"

namespace plat::ui {
namespace {

// Fixed row height. The sheet is exactly one row per button tall.
constexpr double kButtonHeight = 44;

}  // namespace

std::shared_ptr<ActionSheet> ActionSheet::make(std::optional<std::string> title,
                                               std::weak_ptr<ActionSheetDelegate> delegate,
                                               std::optional<std::string> cancelTitle,
                                               std::optional<std::string> destructiveTitle,
                                               const std::vector<std::string>& otherTitles) {
  auto sheet = std::make_shared<ActionSheet>(std::move(title), std::move(delegate), Token{});
  std::vector<std::string> titles;
  if (destructiveTitle) {
    // When a destructive title is given, it always takes index 0.
    sheet->destructiveIndex_ = 0;
    titles.push_back(std::move(*destructiveTitle));
  }
  titles.insert(titles.end(), otherTitles.begin(), otherTitles.end());
  if (cancelTitle) {
    // Cancel takes the index after all the others. For example, a destructive title plus two
    // others puts cancel at 3.
    sheet->cancelIndex_ = static_cast<std::int64_t>(titles.size());
    titles.push_back(std::move(*cancelTitle));
  }
  const std::weak_ptr<ActionSheet> weakSheet = sheet;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const auto index = static_cast<std::int64_t>(i);
    auto button = Button::make({});
    button->setTitle(titles[i], kControlStateNormal);
    // With no destructive title, destructiveIndex_ stays kNoButton (-1), which no index matches,
    // so every button gets the normal colour.
    const bool destructive = index == sheet->destructiveIndex_;
    button->setTitleColor(destructive ? Color::fromRGB255(255, 59, 48) : Color::fromRGB255(0, 122, 255),
                          kControlStateNormal);
    // Weak: the sheet owns the button.
    (void)button->addTarget(
        [weakSheet, index](Control&) {
          // A tap that arrives after the sheet has been freed does nothing.
          if (auto self = weakSheet.lock()) self->buttonTapped(index);
        },
        kControlEventTouchUpInside);
    sheet->addSubview(button);
    sheet->buttons_.push_back(std::move(button));
  }
  return sheet;
}

ActionSheet::ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> delegate,
                         Token /*token*/)
    : View({}), title_(std::move(title)), delegate_(std::move(delegate)) {
  setBackgroundColor(Color::white());
}

std::int64_t ActionSheet::numberOfButtons() const noexcept { return static_cast<std::int64_t>(buttons_.size()); }

std::string ActionSheet::buttonTitleAtIndex(std::int64_t index) const {
  const auto button = buttonAtIndex(index);
  return button ? button->title(kControlStateNormal) : std::string{};
}

std::shared_ptr<Button> ActionSheet::buttonAtIndex(std::int64_t index) const {
  if (index < 0 || index >= numberOfButtons()) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

void ActionSheet::showInView(View& view) {
  // A shared pointer is needed both for addSubview and for ShownAlerts, which is why sheets come
  // only from make().
  auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
  const Rect area = view.bounds();
  const double height = kButtonHeight * static_cast<double>(buttons_.size());
  // Example: in a 320×480 host with three buttons, the sheet is 132 tall and placed at y = 348,
  // spanning the full width.
  setFrame({{area.origin.x, area.origin.y + area.size.height - height}, {area.size.width, height}});
  view.addSubview(self);
  shown_ = true;
  layoutIfNeeded();
  // This registration keeps the sheet alive after the caller drops its pointer.
  ShownAlerts::current()->add(std::move(self));
}

void ActionSheet::dismissWithClickedButtonIndex(std::int64_t /*index*/, bool /*animated*/) {
  // A second dismiss, or one made before showing, does nothing. The index and animated arguments
  // are not used.
  if (!shown_) return;
  // The list may hold the last reference.
  const auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
  shown_ = false;
  removeFromSuperview();
  ShownAlerts::current()->remove(*this);
}

void ActionSheet::layoutSubviews() {
  double y = 0;
  for (const auto& button : buttons_) {
    // Buttons stack from the top in index order, each as wide as the sheet.
    button->setFrame({{0, y}, {bounds().size.width, kButtonHeight}});
    y += kButtonHeight;
  }
}

void ActionSheet::buttonTapped(std::int64_t index) {
  // Held so the sheet survives the delegate call and the dismissal, even if these release every
  // other reference.
  const auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
  // The delegate is told while the sheet is still visible and still in its host.
  if (auto listener = delegate()) listener->clickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index, true);
}

}  // namespace plat::ui
