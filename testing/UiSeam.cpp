#include "testing/UiSeam.h"

#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Label.h"

namespace jqtest {
namespace {

using plat::ui::View;

std::optional<std::string> textOf(const View& view) {
  if (const auto* label = dynamic_cast<const plat::ui::Label*>(&view)) return label->text();
  if (const auto* button = dynamic_cast<const plat::ui::Button*>(&view)) return button->currentTitle();
  return std::nullopt;
}

bool matches(const View& view, const ViewQuery& query) {
  if (query.tag && view.tag() != *query.tag) return false;
  if (query.kind && !query.kind(view)) return false;
  return !query.text || textOf(view) == query.text;
}

void collect(const std::shared_ptr<View>& view, const ViewQuery& query,
             std::vector<std::shared_ptr<View>>& found) {
  if (matches(*view, query)) found.push_back(view);
  for (const auto& subview : view->subviews()) collect(subview, query, found);
}

}  // namespace

std::vector<std::shared_ptr<View>> find(View& root, const ViewQuery& query) {
  std::vector<std::shared_ptr<View>> found;
  collect(root.shared_from_this(), query, found);
  return found;
}

bool tap(View& view) {
  std::shared_ptr<View> target = view.shared_from_this();
  while (target && !dynamic_cast<plat::ui::Control*>(target.get())) target = target->superview();
  if (!target) return false;
  // Kept alive through the actions, which may take it out of the tree.
  const auto control = std::static_pointer_cast<plat::ui::Control>(target);
  if (!control->isEnabled() || !control->isUserInteractionEnabled() || !isVisible(*control)) return false;
  control->setHighlighted(true);
  control->sendActionsForControlEvents(plat::ui::kControlEventTouchDown);
  control->setHighlighted(false);
  control->sendActionsForControlEvents(plat::ui::kControlEventTouchUpInside);
  return true;
}

bool isVisible(const View& view) {
  const auto hides = [](const View& at) { return at.isHidden() || at.alpha() <= 0; };
  if (hides(view)) return false;
  for (auto at = view.superview(); at; at = at->superview()) {
    if (hides(*at)) return false;
  }
  const plat::ui::Rect frame = view.frameInRoot();
  return !frame.isEmpty() && frame.intersects(view.root()->bounds());
}

}  // namespace jqtest
