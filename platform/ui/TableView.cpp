/*
 * Lays out sections of rows inside a scroll view. loadSections asks the data source for counts and
 * the delegate for heights, placeSections turns the heights into running offsets and the content
 * size, and layoutSubviews gives cells, headers and footers only to the part of the content in
 * view. Loading is lazy: the first query or layout reaches reloadData through loadIfNeeded. Row
 * and section edits collect in updates_ while beginUpdates nesting is above zero. The outermost
 * endUpdates checks them against the data source's new counts, then moves the shown cells and the
 * selection to their new index paths before the geometry is rebuilt.
 */
#include "ui/TableView.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ui/InconsistencyError.h"
#include "ui/Label.h"

namespace plat::ui {
namespace {

// Default header heights apply only when the section has a title and the delegate returns no
// height.
constexpr double kPlainTitledHeaderHeight = 22;
constexpr double kGroupedTitledHeaderHeight = 38;
// Height of an untitled grouped header and of every grouped footer, unless the delegate gives one.
constexpr double kGroupedGap = 10;
constexpr Color kGroupedBackground = Color::fromRGB255(239, 239, 244);
constexpr Color kPlainHeaderBackground = Color::fromRGB255(247, 247, 247);
constexpr Color kGroupedHeaderText = Color::fromRGB255(109, 109, 114);
// The phone's delete button, in the client's language.
constexpr const char* kDeleteTitle = "删除";

// Used in error messages; {2, 5} gives "row 5 of section 2".
std::string where(IndexPath indexPath) {
  return "row " + std::to_string(indexPath.row) + " of section " + std::to_string(indexPath.section);
}

// For example, counts(3, 1, 2) gives "3 before, 1 inserted, 2 deleted".
std::string counts(int before, std::size_t inserted, std::size_t deleted) {
  return std::to_string(before) + " before, " + std::to_string(inserted) + " inserted, " +
         std::to_string(deleted) + " deleted";
}

// Counts the keys from `from` up to but not including `to`, as the distance between two
// lower_bounds. Callers pass {s, 0} and {s + 1, 0} to count one section's entries.
template <class Set, class Key>
std::size_t countBelow(const Set& set, Key from, Key to) {
  return static_cast<std::size_t>(std::distance(set.lower_bound(from), set.lower_bound(to)));
}

}  // namespace

// Construction goes through makeScrolling, which supplies the Token that the constructor takes.
std::shared_ptr<TableView> TableView::make(Rect frame, TableViewStyle style) {
  return makeScrolling<TableView>(frame, style);
}

TableView::TableView(Rect frame, TableViewStyle style, Token token) : ScrollView(frame, token), style_(style) {
  setAlwaysBounceVertical(true);
  setBackgroundColor(style == TableViewStyle::grouped ? kGroupedBackground : Color::white());
}

// The base class keeps the same pointer as its scroll delegate, and delegate_ keeps it typed for
// the row, header and selection callbacks.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) noexcept {
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
}

// Shown cells go back to the reuse pools before the new counts are read, so the data source can
// dequeue them. loaded_ is set only after loadSections returns.
void TableView::reloadData() {
  recycleAll();
  selected_.reset();
  loadSections();
  loaded_ = true;
  setNeedsLayout();
}

// Every query and layout passes through here. Nothing in this file clears loaded_, so after the
// first load this does nothing.
void TableView::loadIfNeeded() {
  if (!loaded_) reloadData();
}

// With no data source the table is emptied, but placeSections still runs so the content size
// shrinks to the table header and footer.
void TableView::loadSections() {
  sections_.clear();
  const auto source = dataSource();
  if (!source) {
    placeSections();
    return;
  }
  const auto owner = delegate();
  const int count = std::max(0, source->numberOfSections(*this));
  sections_.resize(static_cast<std::size_t>(count));
  for (int s = 0; s < count; ++s) {
    Section& section = sections_[static_cast<std::size_t>(s)];
    const bool titled = source->titleForHeader(*this, s).has_value();
    const bool grouped = style_ == TableViewStyle::grouped;
    const double titledHeight = grouped ? kGroupedTitledHeaderHeight : kPlainTitledHeaderHeight;
    // For example, a grouped titled section gets a header of 38 and a footer of 10, and a plain
    // untitled one gets 0 and 0.
    const double headerDefault = titled ? titledHeight : (grouped ? kGroupedGap : 0);
    section.headerHeight = (owner ? owner->heightForHeader(*this, s) : std::nullopt).value_or(headerDefault);
    section.footerHeight =
        (owner ? owner->heightForFooter(*this, s) : std::nullopt).value_or(grouped ? kGroupedGap : 0);
    const int rows = std::max(0, source->numberOfRows(*this, s));
    // Rows start at rowHeight_, and the delegate may then override any one of them.
    section.rowHeights.resize(static_cast<std::size_t>(rows), rowHeight_);
    if (owner) {
      for (int r = 0; r < rows; ++r) {
        if (const auto height = owner->heightForRow(*this, {s, r})) section.rowHeights[static_cast<std::size_t>(r)] = *height;
      }
    }
  }
  placeSections();
}

// Example: a 44-high table header, then a section with header 22, rows 44 and 44, and footer 0,
// gives top 44, rowTops {66, 110, 154}, and a content height of 154 before any table footer.
void TableView::placeSections() {
  double y = tableHeaderView_ ? tableHeaderView_->bounds().height() : 0;
  for (Section& section : sections_) {
    section.top = y;
    y += section.headerHeight;
    section.rowTops.resize(section.rowHeights.size() + 1);
    for (std::size_t r = 0; r < section.rowHeights.size(); ++r) {
      section.rowTops[r] = y;
      y += section.rowHeights[r];
    }
    // The extra last entry is where the rows end. rectForFooter, hit testing and tiling all read
    // it.
    section.rowTops.back() = y;
    y += section.footerHeight;
  }
  // layoutSubviews places the footer view at the content bottom minus its height, so it must be
  // counted here.
  if (tableFooterView_) y += tableFooterView_->bounds().height();
  setContentSize({bounds().width(), y});
  setNeedsLayout();
}

// Each of these wraps itself in begin/end. Inside an open batch it only adds to the sets, and
// outside one it is applied at once. The animation is ignored.
void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
  beginUpdates();
  updates_.reloadedRows.insert(indexPaths.begin(), indexPaths.end());
  endUpdates();
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
  beginUpdates();
  updates_.insertedRows.insert(indexPaths.begin(), indexPaths.end());
  endUpdates();
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation) {
  beginUpdates();
  updates_.deletedRows.insert(indexPaths.begin(), indexPaths.end());
  endUpdates();
}

// Section numbers go into sets, so a number given twice counts once in the checks.
void TableView::insertSections(const std::vector<int>& sections, RowAnimation) {
  beginUpdates();
  updates_.insertedSections.insert(sections.begin(), sections.end());
  endUpdates();
}

void TableView::deleteSections(const std::vector<int>& sections, RowAnimation) {
  beginUpdates();
  updates_.deletedSections.insert(sections.begin(), sections.end());
  endUpdates();
}

void TableView::beginUpdates() { ++updates_.depth; }

// An unmatched endUpdates is ignored, so depth never goes below zero.
void TableView::endUpdates() {
  if (updates_.depth == 0) return;
  // An inner end only closes its level, and the recorded sets wait for the outermost end.
  if (--updates_.depth > 0) return;
  // Taken out first: a failed check leaves no half-applied update behind.
  const Updates updates = std::exchange(updates_, {});
  // A table that never asked for its data has nothing to move: it loads what is there now.
  if (!loaded_) {
    reloadData();
    return;
  }
  applyUpdates(updates);
}

// Every check runs before any state changes, so a throw leaves sections_, the cells and the
// selection as they were. updates_ was already emptied by endUpdates.
void TableView::applyUpdates(const Updates& updates) {
  const auto source = dataSource();
  const int oldSections = static_cast<int>(sections_.size());
  const int newSections = source ? std::max(0, source->numberOfSections(*this)) : 0;
  // Example: 3 old sections with 1 inserted and 1 deleted expect 3; if the data source now reports
  // 4, the update throws.
  const auto expectedSections = static_cast<std::size_t>(oldSections) + updates.insertedSections.size() -
                                updates.deletedSections.size();
  if (static_cast<std::size_t>(newSections) != expectedSections) {
    throw InconsistencyError("invalid update: " + std::to_string(newSections) + " sections after the update, " +
                             std::to_string(expectedSections) + " expected (" +
                             counts(oldSections, updates.insertedSections.size(), updates.deletedSections.size()) +
                             ")");
  }
  // Deleted sections are numbered before the update and inserted ones after it, so each is checked
  // against its own count.
  for (const int s : updates.deletedSections) {
    if (s < 0 || s >= oldSections) throw InconsistencyError("invalid update: no section " + std::to_string(s) + " to delete");
  }
  for (const int s : updates.insertedSections) {
    if (s < 0 || s >= newSections) throw InconsistencyError("invalid update: no section " + std::to_string(s) + " to insert");
  }
  // Old section -> new section, -1 for a deleted one.
  std::vector<int> moved(static_cast<std::size_t>(oldSections), -1);
  // Example: 3 old sections, delete {1}, insert {0}. Old 0 skips the inserted 0 and becomes 1, old
  // 1 becomes -1, and old 2 stays 2.
  for (int old = 0, now = 0; old < oldSections; ++old) {
    if (updates.deletedSections.contains(old)) continue;
    while (updates.insertedSections.contains(now)) ++now;
    moved[static_cast<std::size_t>(old)] = now++;
  }
  // sections_ still holds the geometry from before the update here; loadSections runs only at the
  // end.
  const auto oldRows = [this](int s) { return static_cast<int>(sections_[static_cast<std::size_t>(s)].rowHeights.size()); };
  // Reloaded rows must exist before the update, like deleted ones. They count as neither inserted
  // nor deleted, but follow drops their cells so the data source is asked for them again.
  for (const auto* removed : {&updates.deletedRows, &updates.reloadedRows}) {
    for (const IndexPath& at : *removed) {
      if (at.section < 0 || at.section >= oldSections || at.row < 0 || at.row >= oldRows(at.section)) {
        throw InconsistencyError("invalid update: no " + where(at) + " to delete or reload");
      }
    }
  }
  // Each surviving section needs new rows = old rows + inserts in its new number - deletes in its
  // old number. For example, 5 rows with 2 deleted and 1 inserted expect 4. Sections inserted
  // whole take their rows from the data source unchecked.
  for (int old = 0; old < oldSections; ++old) {
    const int now = moved[static_cast<std::size_t>(old)];
    if (now < 0) continue;
    const std::size_t inserted = countBelow(updates.insertedRows, IndexPath{now, 0}, IndexPath{now + 1, 0});
    const std::size_t deleted = countBelow(updates.deletedRows, IndexPath{old, 0}, IndexPath{old + 1, 0});
    // source is non-null whenever a section survives: with no data source, newSections is 0, so
    // the count check above passes only when every old section is deleted and none are inserted.
    const int rows = std::max(0, source->numberOfRows(*this, now));
    const auto expected = static_cast<std::size_t>(oldRows(old)) + inserted - deleted;
    if (static_cast<std::size_t>(rows) != expected) {
      throw InconsistencyError("invalid number of rows in section " + std::to_string(now) + ": " +
                               std::to_string(rows) + " after the update, " + std::to_string(expected) +
                               " expected (" + counts(oldRows(old), inserted, deleted) + ")");
    }
  }
  // Inserted rows are checked against the new counts. With no data source, newSections is 0, so
  // this throws before source is used.
  for (const IndexPath& at : updates.insertedRows) {
    if (at.section < 0 || at.section >= newSections || at.row < 0 || at.row >= source->numberOfRows(*this, at.section)) {
      throw InconsistencyError("invalid update: no " + where(at) + " to insert");
    }
  }
  // Where a row of before the update is now: deletions count in the old numbering, insertions
  // in the new.
  const auto follow = [&](IndexPath old) -> std::optional<IndexPath> {
    // The selection comes from selectRow unchecked, so it may name a section the table never had.
    if (old.section >= oldSections || moved[static_cast<std::size_t>(old.section)] < 0) return std::nullopt;
    if (updates.deletedRows.contains(old) || updates.reloadedRows.contains(old)) return std::nullopt;
    const int now = moved[static_cast<std::size_t>(old.section)];
    // Rows deleted above this one in the same old section pull it up.
    int row = old.row - static_cast<int>(countBelow(updates.deletedRows, IndexPath{old.section, 0}, old));
    // Inserted rows of the new section, in ascending order, each push it down when they land at or
    // above its running position. Example: old row 3 with (s, 1) deleted becomes 2, then inserts
    // at 0 and 2 make it 3 and then 4.
    for (auto at = updates.insertedRows.lower_bound({now, 0}); at != updates.insertedRows.end() && at->section == now;
         ++at) {
      if (at->row <= row) ++row;
    }
    return IndexPath{now, row};
  };
  // Cells whose rows survive are re-keyed; the rest return to the reuse pools.
  std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
  for (const auto& [at, cell] : visibleCells_) {
    if (const auto now = follow(at)) {
      kept.emplace(*now, cell);
    } else {
      recycle(cell);
    }
  }
  visibleCells_ = std::move(kept);
  // The selection follows its row, or is cleared when that row was deleted or reloaded.
  if (selected_) selected_ = follow(*selected_);
  // Header and footer views are keyed by section number, which may have shifted, so they are
  // dropped and the next layout rebuilds them.
  for (auto* supplementary : {&headers_, &footers_}) {
    for (const auto& [section, view] : *supplementary) view->removeFromSuperview();
    supplementary->clear();
  }
  // Rebuilds counts, heights and positions. The re-keyed cells get their new frames at the next
  // tileRows.
  loadSections();
}

int TableView::numberOfSections() {
  loadIfNeeded();
  return static_cast<int>(sections_.size());
}

// A section the table lacks has 0 rows rather than throwing.
int TableView::numberOfRows(int section) {
  loadIfNeeded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowHeights.size());
}

// Unlike numberOfRows, this throws for a section the table lacks; the rect methods rely on that.
const TableView::Section& TableView::sectionAt(int section) {
  loadIfNeeded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) {
    throw std::out_of_range("no section " + std::to_string(section));
  }
  return sections_[static_cast<std::size_t>(section)];
}

Rect TableView::rectForRow(IndexPath indexPath) {
  const Section& section = sectionAt(indexPath.section);
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(section.rowHeights.size())) {
    throw std::out_of_range("no " + where(indexPath));
  }
  const auto r = static_cast<std::size_t>(indexPath.row);
  return {{0, section.rowTops[r]}, {bounds().width(), section.rowHeights[r]}};
}

Rect TableView::rectForHeader(int section) {
  const Section& at = sectionAt(section);
  return {{0, at.top}, {bounds().width(), at.headerHeight}};
}

// A footer starts where the section's last row ends, which for an empty section is right after its
// header.
Rect TableView::rectForFooter(int section) {
  const Section& at = sectionAt(section);
  return {{0, at.rowTops.back()}, {bounds().width(), at.footerHeight}};
}

// Points left or right of the width, or in a header, footer or table header, give nothing. A
// section with no rows has a single top, so no point falls inside it.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  loadIfNeeded();
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& tops = sections_[s].rowTops;
    if (point.y < tops.front() || point.y >= tops.back()) continue;
    // Example: tops {66, 110, 154} with y 110 finds 154 at index 2, giving row 1, so a row owns
    // its top edge but not its bottom.
    const auto next = std::upper_bound(tops.begin(), tops.end(), point.y);
    return IndexPath{static_cast<int>(s), static_cast<int>(next - tops.begin()) - 1};
  }
  return std::nullopt;
}

// The most recently recycled cell comes back first, and prepareForReuse runs before the caller
// sees it.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  const auto pool = reusable_.find(identifier);
  if (pool == reusable_.end() || pool->second.empty()) return nullptr;
  auto cell = std::move(pool->second.back());
  pool->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

// A cell with an empty identifier is only removed from view, not pooled, so it is let go.
void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
  cell->removeFromSuperview();
  if (!cell->reuseIdentifier().empty()) reusable_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::recycleAll() {
  for (const auto& [at, cell] : visibleCells_) recycle(cell);
  visibleCells_.clear();
  for (auto* supplementary : {&headers_, &footers_}) {
    for (const auto& [section, view] : *supplementary) view->removeFromSuperview();
    supplementary->clear();
  }
}

// Lays out first so a pending scroll or update has tiled its cells before the lookup.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) {
  layoutIfNeeded();
  const auto at = visibleCells_.find(indexPath);
  return at == visibleCells_.end() ? nullptr : at->second;
}

// The map is ordered by index path, so the rows come out in that order.
std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  std::vector<IndexPath> shown;
  for (const auto& [at, cell] : visibleCells_) shown.push_back(at);
  return shown;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) {
  layoutIfNeeded();
  const auto at = headers_.find(section);
  return at == headers_.end() ? nullptr : at->second;
}

// The background view takes the bounds, which follow the scroll offset, so it stays fixed behind
// the scrolling rows.
void TableView::layoutSubviews() {
  loadIfNeeded();
  const Rect visible = bounds();
  if (backgroundView_) backgroundView_->setFrame(visible);
  if (tableHeaderView_) tableHeaderView_->setFrame({{0, 0}, {visible.width(), tableHeaderView_->bounds().height()}});
  if (tableFooterView_) {
    const double bottom = contentSize().height - tableFooterView_->bounds().height();
    tableFooterView_->setFrame({{0, bottom}, {visible.width(), tableFooterView_->bounds().height()}});
  }
  tileRows(visible);
  tileSupplementary(visible, true);
  tileSupplementary(visible, false);
}

// Example: tops {66, 110, 154} with the view spanning 100 to 300 starts at row 0, which ends at
// 110 > 100, then takes row 1 and stops at the end entry.
void TableView::tileRows(Rect visible) {
  std::vector<std::pair<IndexPath, Rect>> rows;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const auto& tops = sections_[s].rowTops;
    // Sections wholly above or below the view are skipped without a search.
    if (tops.back() <= visible.minY() || tops.front() >= visible.maxY()) continue;
    // From the last row starting at or above the top of the view.
    auto r = static_cast<std::size_t>(std::upper_bound(tops.begin(), tops.end(), visible.minY()) - tops.begin());
    r = r == 0 ? 0 : r - 1;
    for (; r + 1 < tops.size() && tops[r] < visible.maxY(); ++r) {
      const Rect frame{{0, tops[r]}, {visible.width(), tops[r + 1] - tops[r]}};
      // A row ending exactly at the view's top edge is left out.
      if (frame.maxY() > visible.minY()) rows.emplace_back(IndexPath{static_cast<int>(s), static_cast<int>(r)}, frame);
    }
  }
  // Rows that left the view give up their cells first, so the rows coming in can reuse them.
  std::map<IndexPath, std::shared_ptr<TableViewCell>> shown;
  for (const auto& [at, frame] : rows) {
    // Cells still in view keep their rows; only the leftovers are recycled before new rows ask for
    // cells.
    if (auto node = visibleCells_.extract(at)) shown.insert(std::move(node));
  }
  for (const auto& [at, cell] : visibleCells_) recycle(cell);
  visibleCells_ = std::move(shown);
  for (const auto& [at, frame] : rows) {
    auto found = visibleCells_.find(at);
    if (found == visibleCells_.end()) found = visibleCells_.emplace(at, requestCell(at)).first;
    found->second->setFrame(frame);
  }
}

// The data source must return a cell; a null cell, or no data source at all, throws. The cell's
// selected state comes from selected_, so a recycled cell never carries another row's selection.
std::shared_ptr<TableViewCell> TableView::requestCell(IndexPath indexPath) {
  const auto source = dataSource();
  auto cell = source ? source->cellForRow(*this, indexPath) : nullptr;
  if (!cell) throw InconsistencyError("the data source gave no cell for " + where(indexPath));
  cell->setSeparatorStyle(separatorStyle_);
  cell->setSelected(selected_ == indexPath, false);
  if (const auto owner = delegate()) owner->willDisplayCell(*this, *cell, indexPath);
  // Rows go under the section headers and the table's own header and footer.
  const std::size_t below = backgroundView_ ? 1 : 0;
  // Index 1 with a background view (which holds 0) and 0 without, so cells stay below the views
  // added later with addSubview.
  insertSubviewAt(cell, below);
  return cell;
}

// Zero-height frames are skipped, so plain untitled headers and plain footers never get views. A
// section whose view comes back null is asked again at the next layout.
void TableView::tileSupplementary(Rect visible, bool headers) {
  auto& views = headers ? headers_ : footers_;
  std::map<int, std::shared_ptr<View>> shown;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const int section = static_cast<int>(s);
    const Rect frame = headers ? rectForHeader(section) : rectForFooter(section);
    if (frame.isEmpty() || !frame.intersects(visible)) continue;
    std::shared_ptr<View> view;
    if (auto node = views.extract(section)) {
      view = std::move(node.mapped());
    } else {
      view = makeSupplementary(section, headers);
      if (!view) continue;
      addSubview(view);
    }
    view->setFrame(frame);
    shown.emplace(section, std::move(view));
  }
  // Views that scrolled out are removed and not pooled; a later scroll builds them anew.
  for (const auto& [section, view] : views) view->removeFromSuperview();
  views = std::move(shown);
}

// The delegate's view wins. Otherwise only a titled header gets a default label view, and footers
// get nothing.
std::shared_ptr<View> TableView::makeSupplementary(int section, bool header) {
  if (const auto owner = delegate()) {
    if (auto view = header ? owner->viewForHeader(*this, section) : owner->viewForFooter(*this, section)) return view;
  }
  const auto source = dataSource();
  const auto title = header && source ? source->titleForHeader(*this, section) : std::nullopt;
  if (!title) return nullptr;
  const bool grouped = style_ == TableViewStyle::grouped;
  auto view = View::make({});
  if (!grouped) view->setBackgroundColor(kPlainHeaderBackground);
  const double height = sectionAt(section).headerHeight;
  // Grouped titles sit just above their rows, plain ones fill their bar.
  const double labelHeight = grouped ? std::min(height, 28.0) : height;
  auto label = std::make_shared<Label>(
      Rect{{TableViewCell::kMargin, height - labelHeight}, {bounds().width() - 2 * TableViewCell::kMargin, labelHeight}});
  label->setText(*title);
  label->setFont(grouped ? Font::system(14) : Font::boldSystem(15));
  label->setTextColor(grouped ? kGroupedHeaderText : Color::black());
  view->addSubview(label);
  return view;
}

// The delegate is not told; only userSelectedRow does that. The index path is not checked against
// the counts.
void TableView::selectRow(IndexPath indexPath, bool animated, ScrollPosition position) {
  // Loaded first: the first load starts with no selection.
  loadIfNeeded();
  // Only one row is selected at a time, so the old one is cleared before the new one is stored.
  if (selected_ && *selected_ != indexPath) deselectRow(*selected_, animated);
  selected_ = indexPath;
  if (const auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true, animated);
  if (position != ScrollPosition::none) scrollToRow(indexPath, position, animated);
}

// Any row other than the selected one is ignored.
void TableView::deselectRow(IndexPath indexPath, bool animated) {
  if (selected_ != indexPath) return;
  selected_.reset();
  if (const auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

// rectForRow throws for a missing row. Example: middle for a row spanning 200 to 244 in a 400-high
// view gives 222 - 200 = 22, which is then clamped into the scrollable range.
void TableView::scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated) {
  const Rect row = rectForRow(indexPath);
  const double height = bounds().height();
  double y = 0;
  switch (position) {
    case ScrollPosition::none:
      scrollRectToVisible(row, animated);
      return;
    case ScrollPosition::top:
      y = row.minY();
      break;
    case ScrollPosition::middle:
      y = row.midY() - height / 2;
      break;
    case ScrollPosition::bottom:
      y = row.maxY() - height;
      break;
  }
  y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y}, animated);
}

// Taps outside any row are ignored.
void TableView::contentTapped(Point point) {
  if (const auto at = indexPathForRowAtPoint(point)) userSelectedRow(*at);
}

// The selection is set before the delegate hears of it, so the delegate sees
// indexPathForSelectedRow already pointing at the row.
void TableView::userSelectedRow(IndexPath indexPath) {
  selectRow(indexPath, false, ScrollPosition::none);
  if (const auto owner = delegate()) owner->didSelectRow(*this, indexPath);
}

// The header's height is read only here, through placeSections, so resizing it later shifts the
// sections only at the next placement.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  placeSections();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  placeSections();
}

// Inserted at index 0 to sit under every row; requestCell puts cells just above it.
void TableView::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) insertSubviewAt(backgroundView_, 0);
  setNeedsLayout();
}

// Shown cells change now, and cells made later take the style in requestCell.
void TableView::setSeparatorStyle(SeparatorStyle style) {
  separatorStyle_ = style;
  for (const auto& [at, cell] : visibleCells_) cell->setSeparatorStyle(style);
}

// Only the flag is stored; nothing here redraws the rows.
void TableView::setEditing(bool editing, bool) noexcept { editing_ = editing; }

std::vector<std::string> TableView::sectionIndexTitles() {
  const auto source = dataSource();
  return source ? source->sectionIndexTitles(*this) : std::vector<std::string>{};
}

// The data source is asked twice, once for the titles and once for the section. The header's top
// is clamped into the scrollable range, and the scroll is not animated.
void TableView::scrollToSectionIndex(int index) {
  const auto source = dataSource();
  const auto titles = sectionIndexTitles();
  if (!source || index < 0 || index >= static_cast<int>(titles.size())) return;
  const int section = source->sectionForSectionIndexTitle(*this, titles[static_cast<std::size_t>(index)], index);
  if (section < 0 || section >= numberOfSections()) return;
  const double y = std::clamp(rectForHeader(section).minY(), minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y});
}

std::optional<std::string> TableView::deleteConfirmationTitle(IndexPath indexPath) {
  const auto source = dataSource();
  // numberOfRows gives 0 for a missing section, so a bad section also yields nothing.
  if (!source || indexPath.row < 0 || indexPath.row >= numberOfRows(indexPath.section)) return std::nullopt;
  if (!source->canEditRow(*this, indexPath)) return std::nullopt;
  const auto owner = delegate();
  // Without a delegate the style counts as delete and the title falls back to kDeleteTitle.
  if ((owner ? owner->editingStyleForRow(*this, indexPath) : EditingStyle::remove) != EditingStyle::remove) {
    return std::nullopt;
  }
  return (owner ? owner->titleForDeleteConfirmationButton(*this, indexPath) : std::nullopt).value_or(kDeleteTitle);
}

// Nothing in the table changes here. The rows stay until an update or reload.
void TableView::commitDelete(IndexPath indexPath) {
  if (const auto source = dataSource()) source->commitEditingStyle(*this, EditingStyle::remove, indexPath);
}

}  // namespace plat::ui
