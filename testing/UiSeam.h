// UiSeam: how tests reach into a view tree the way a person would: find views by tag, kind or
// visible text, tap them, and ask whether they can be seen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace jqtest {

// Every given field must match; an empty query matches every view.
struct ViewQuery {
  std::optional<std::int64_t> tag;
  // Usually isKind<T>.
  std::function<bool(const plat::ui::View&)> kind;
  // A label's text or a button's current title, exactly. A button's title label matches too.
  std::optional<std::string> text;
};

template <class T>
[[nodiscard]] bool isKind(const plat::ui::View& view) {
  return dynamic_cast<const T*>(&view) != nullptr;
}

// All matches under and including root, depth-first in pre-order, back to front.
[[nodiscard]] std::vector<std::shared_ptr<plat::ui::View>> find(plat::ui::View& root,
                                                                const ViewQuery& query);

// A finger down and up inside on the view: the nearest control at or above it gets touch down
// then touch up inside, highlighted in between. False, with nothing sent, when there is no such
// control or it is disabled, does not take touches, or cannot be seen.
[[nodiscard]] bool tap(plat::ui::View& view);

// Neither the view nor an ancestor is hidden or fully transparent, it has an area, and its frame
// overlaps the root's bounds.
[[nodiscard]] bool isVisible(const plat::ui::View& view);

// The current context's shown alerts and action sheets, oldest first.
[[nodiscard]] std::vector<std::shared_ptr<plat::ui::AlertView>> shownAlerts();
[[nodiscard]] std::vector<std::shared_ptr<plat::ui::ActionSheet>> shownSheets();

// Taps the button titled `buttonTitle`, as a person would; false when the alert or sheet has no
// such button or it cannot be tapped.
[[nodiscard]] bool answerAlert(plat::ui::AlertView& alert, const std::string& buttonTitle);
[[nodiscard]] bool answerSheet(plat::ui::ActionSheet& sheet, const std::string& buttonTitle);

// Real touches, hit-tested from `root` at points in its coordinates: down at the first point,
// moved through the rest, up at the last. False, with nothing sent, when nothing takes the
// first point.
[[nodiscard]] bool tapAt(plat::ui::View& root, plat::ui::Point point);
[[nodiscard]] bool touchSequence(plat::ui::View& root, const std::vector<plat::ui::Point>& points);

// A finger on the view's centre (not hit-tested), held `seconds` on the main run loop's clock.
void longPress(plat::ui::View& view, double seconds);
// A finger down on the view's centre, moved by each translation from there in turn, then up.
void pan(plat::ui::View& view, const std::vector<plat::ui::Point>& translations);
// Motion began and ended, of kind shake, sent to the window.
void shake(plat::ui::Window& window);

}  // namespace jqtest
