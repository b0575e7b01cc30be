// ScrollSeam: how tests drive scroll, table and collection views the way a finger would: drag
// the content and let go, tap a row or an item, swipe a row to delete it, pull a refresh header.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/CollectionView.h"
#include "ui/IndexPath.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

namespace jqtest {

// How a drag ends: the content moves on to an offset, or the finger lifts without speed.
struct Release {
  std::optional<plat::ui::Point> target;

  [[nodiscard]] static Release decelerateTo(plat::ui::Point offset) { return {offset}; }
  [[nodiscard]] static Release none() { return {}; }
};

// The row's cell, scrolling the least that brings it into view; null when the table has no
// such row.
[[nodiscard]] std::shared_ptr<plat::ui::TableViewCell> cellAt(plat::ui::TableView& table, plat::ui::IndexPath indexPath);

// A finger down and up on the middle of the row's cell, scrolled into view first: the table
// selects the row and tells its delegate. False, with nothing sent, when the table has no such
// row or nothing there takes the touch.
[[nodiscard]] bool tapRow(plat::ui::TableView& table, plat::ui::IndexPath indexPath);

// Swipes the row and taps its delete button: the button's title, the deletion committed to the
// data source; empty, with nothing committed, when the row offers no delete.
[[nodiscard]] std::string swipeToDelete(plat::ui::TableView& table, plat::ui::IndexPath indexPath);

// A finger down and up on the middle of the item's cell, scrolled into view first: the
// collection selects the item and tells its delegate. False, with nothing sent, when the
// collection has no such item or nothing there takes the touch.
[[nodiscard]] bool tapItem(plat::ui::CollectionView& collection, plat::ui::IndexPath indexPath);

// Drags the content through each offset in turn, then lets go. False, with nothing sent, when
// the view does not scroll.
[[nodiscard]] bool drag(plat::ui::ScrollView& scroll, const std::vector<plat::ui::Point>& offsets, Release release);

// Pulls the content down from its resting top past a refresh header's height, then lets go.
[[nodiscard]] bool pullToRefresh(plat::ui::ScrollView& scroll);

}  // namespace jqtest
