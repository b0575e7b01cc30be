/*
 * Finds, taps and inspects views for tests. find walks the tree in pre-order and filters each view
 * by tag, kind and text; tap climbs to the nearest control and sends it a touch that begins and
 * ends at its centre; the alert and sheet helpers reuse find and tap to press a button by title.
 * The remaining helpers build TouchSequences, hit-tested or aimed at a view's centre, and advance
 * the main run loop's clock where time must pass.
 */
#include "testing/UiSeam.h"

#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Label.h"
#include "ui/TouchSequence.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/ShownAlerts.h"

namespace jqtest {
namespace {

using plat::ui::View;

std::optional<std::string> textOf(const View& view) {
  // Label is checked before Button; any other view has no text, so a query with text never matches
  // it.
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

bool tapButtonTitled(View& root, const std::string& title) {
  ViewQuery query;
  query.kind = isKind<plat::ui::Button>;
  query.text = title;
  const auto buttons = find(root, query);
  // Only the first button in pre-order is tried, even when more share the title.
  return !buttons.empty() && tap(*buttons.front());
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
  // Every check comes before the first touch, so a refusal sends nothing.
  if (!control->isEnabled() || !control->isUserInteractionEnabled() || !isVisible(*control)) return false;
  const plat::ui::Point at = control->convertPoint(control->bounds().center(), nullptr);
  control->trackTouch({control, at, plat::ui::TouchPhase::began});
  control->trackTouch({control, at, plat::ui::TouchPhase::ended});
  return true;
}

bool isVisible(const View& view) {
  const auto hides = [](const View& at) { return at.isHidden() || at.alpha() <= 0; };
  if (hides(view)) return false;
  // Any hidden or transparent ancestor hides the view, whatever its own state.
  for (auto at = view.superview(); at; at = at->superview()) {
    if (hides(*at)) return false;
  }
  const plat::ui::Rect frame = view.frameInRoot();
  return !frame.isEmpty() && frame.intersects(view.root()->bounds());
}

std::vector<std::shared_ptr<plat::ui::AlertView>> shownAlerts() {
  return plat::ui::ShownAlerts::current()->alerts();
}

std::vector<std::shared_ptr<plat::ui::ActionSheet>> shownSheets() {
  return plat::ui::ShownAlerts::current()->sheets();
}

bool answerAlert(plat::ui::AlertView& alert, const std::string& buttonTitle) {
  return tapButtonTitled(alert, buttonTitle);
}

bool answerSheet(plat::ui::ActionSheet& sheet, const std::string& buttonTitle) {
  return tapButtonTitled(sheet, buttonTitle);
}

bool tapAt(View& root, plat::ui::Point point) { return touchSequence(root, {point}); }

bool touchSequence(View& root, const std::vector<plat::ui::Point>& points) {
  if (points.empty()) return false;
  const auto hit = root.hitTest(points.front());
  if (!hit) return false;
  plat::ui::TouchSequence touch(hit, points.front());
  // Moves start at the second point; a single point is a plain tap, down and up at the same place.
  for (std::size_t i = 1; i < points.size(); ++i) touch.moveTo(points[i]);
  touch.end(points.back());
  return true;
}

void longPress(View& view, double seconds) {
  const plat::ui::Point at = view.convertPoint(view.bounds().center(), nullptr);
  plat::ui::TouchSequence touch(view.shared_from_this(), at);
  // The clock advances while the finger stays down, so a press recogniser sees the hold as elapsed
  // time.
  plat::RunLoop::main().clock().advance(seconds);
  touch.end(at);
}

void pan(View& view, const std::vector<plat::ui::Point>& translations) {
  const plat::ui::Point start = view.convertPoint(view.bounds().center(), nullptr);
  plat::ui::TouchSequence touch(view.shared_from_this(), start);
  plat::ui::Point at = start;
  for (const auto& by : translations) {
    // Each translation is from the start, not from the last point: (10, 0) then (20, 0) ends 20 to
    // the right; with no translations the finger lifts where it fell.
    at = {start.x + by.x, start.y + by.y};
    touch.moveTo(at);
  }
  touch.end(at);
}

void shake(plat::ui::Window& window) {
  window.motionBegan(plat::ui::MotionSubtype::shake);
  window.motionEnded(plat::ui::MotionSubtype::shake);
}

}  // namespace jqtest
