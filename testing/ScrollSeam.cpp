/*
 * Touches go where a screen would send them: the cell is scrolled into view, its centre converted
 * into the scroll view's coordinates for hit-testing, then into root coordinates for a
 * TouchSequence.
 */
#include "testing/ScrollSeam.h"

#include "ui/RefreshHeader.h"
#include "ui/TouchSequence.h"

namespace jqtest {
namespace {

using plat::ui::Point;

// A finger on the middle of `view`, hit-tested within `scroll` as the screen would.
bool tapIn(plat::ui::ScrollView& scroll, const plat::ui::View& view) {
  const Point inScroll = view.convertPoint(view.bounds().center(), &scroll);
  const auto hit = scroll.hitTest(inScroll);
  if (!hit) return false;
  // Converted to the root coordinates that the touch sequence takes.
  const Point inRoot = scroll.convertPoint(inScroll, nullptr);
  plat::ui::TouchSequence touch(hit, inRoot);
  touch.end(inRoot);
  return true;
}

bool hasRow(plat::ui::TableView& table, plat::ui::IndexPath indexPath) {
  // Negative rows and rows past the section's count are refused before any scroll.
  return indexPath.row >= 0 && indexPath.row < table.numberOfRows(indexPath.section);
}

}  // namespace

std::shared_ptr<plat::ui::TableViewCell> cellAt(plat::ui::TableView& table, plat::ui::IndexPath indexPath) {
  if (!hasRow(table, indexPath)) return nullptr;
  // ScrollPosition::none without animation moves the table only as far as needed before the cell
  // is asked for.
  table.scrollToRow(indexPath, plat::ui::ScrollPosition::none, false);
  return table.cellForRowAtIndexPath(indexPath);
}

bool tapRow(plat::ui::TableView& table, plat::ui::IndexPath indexPath) {
  const auto cell = cellAt(table, indexPath);
  return cell && tapIn(table, *cell);
}

bool tapItem(plat::ui::CollectionView& collection, plat::ui::IndexPath indexPath) {
  const auto frame = collection.frameForItem(indexPath);
  if (!frame) return false;
  collection.scrollRectToVisible(*frame, false);
  const auto cell = collection.cellForItemAtIndexPath(indexPath);
  return cell && tapIn(collection, *cell);
}

std::string swipeToDelete(plat::ui::TableView& table, plat::ui::IndexPath indexPath) {
  auto title = table.deleteConfirmationTitle(indexPath);
  if (!title) return {};
  table.commitDelete(indexPath);
  return std::move(*title);
}

bool drag(plat::ui::ScrollView& scroll, const std::vector<Point>& offsets, Release release) {
  if (!scroll.beginDragging()) return false;
  for (const Point& offset : offsets) scroll.dragTo(offset);
  scroll.endDragging(release.target);
  return true;
}

bool pullToRefresh(plat::ui::ScrollView& scroll) {
  // Starts from the lowest vertical offset, keeping x, so the pull begins at the resting top.
  const Point top{scroll.contentOffset().x, scroll.minimumContentOffset().y};
  constexpr double kPull = plat::ui::RefreshHeader::kHeight;
  // For a header height h the offsets are top minus h/2, then top minus h plus 10, released
  // without speed so the header can trigger.
  return drag(scroll, {{top.x, top.y - kPull / 2}, {top.x, top.y - kPull - 10}}, Release::none());
}

}  // namespace jqtest
