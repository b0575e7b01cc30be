/*
 * Loads the collection lazily: the first query or layout calls reloadData. That call takes section
 * and item counts from the data source and sizes from the delegate, has the flow layout place a
 * frame for every item, and sets the content size. Each layout then keeps cells only for items
 * whose frames meet the bounds, returns the rest to per-identifier pools, and asks the data source
 * for cells of items newly in view, throwing InconsistencyError when none comes. The selection is
 * kept as an index path and mirrored onto whichever cell shows it.
 */
#include "ui/CollectionView.h"

#include <algorithm>
#include <utility>

#include "ui/InconsistencyError.h"

namespace plat::ui {

std::shared_ptr<CollectionView> CollectionView::make(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout) {
  return makeScrolling<CollectionView>(frame, std::move(layout));
}

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout, Token token)
    : ScrollView(frame, token),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) noexcept {
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
}

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
  // Pools are last in, first out: the most recently recycled cell is handed out first.
  auto& pool = reusable_[identifier];
  if (!pool.empty()) {
    auto cell = std::move(pool.back());
    pool.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  const auto factory = factories_.find(identifier);
  auto cell = factory == factories_.end() || !factory->second ? nullptr : factory->second();
  if (!cell) throw InconsistencyError("no cell registered for the identifier \"" + identifier + "\"");
  // The identifier lets recycle() return the cell to this pool later.
  cell->setReuseIdentifier(identifier);
  return cell;
}

void CollectionView::reloadData() {
  // Cells go back to the pools first, so dequeueReusableCell can hand them out for the reloaded
  // items.
  for (const auto& [at, cell] : visibleCells_) recycle(cell);
  visibleCells_.clear();
  selected_.reset();
  std::vector<int> counts;
  if (const auto source = dataSource()) {
    const int sections = std::max(0, source->numberOfSections(*this));
    // Negative counts read as zero: 2 sections with item counts −1 and 3 give counts {0, 3}.
    for (int s = 0; s < sections; ++s) counts.push_back(std::max(0, source->numberOfItems(*this, s)));
  }
  const auto owner = delegate();
  // Without a delegate every size is left unset, for the layout to choose.
  const auto sizeOf = [this, &owner](IndexPath at) { return owner ? owner->sizeForItem(*this, at) : std::nullopt; };
  auto placement = layout_->place(bounds().size, counts, sizeOf);
  frames_ = std::move(placement.frames);
  setContentSize(placement.contentSize);
  loaded_ = true;
  setNeedsLayout();
}

void CollectionView::loadIfNeeded() {
  if (!loaded_) reloadData();
}

int CollectionView::numberOfSections() {
  loadIfNeeded();
  return static_cast<int>(frames_.size());
}

int CollectionView::numberOfItems(int section) {
  loadIfNeeded();
  if (section < 0 || section >= static_cast<int>(frames_.size())) return 0;
  return static_cast<int>(frames_[static_cast<std::size_t>(section)].size());
}

std::optional<Rect> CollectionView::frameForItem(IndexPath indexPath) {
  // numberOfItems loads first and gives 0 for an unknown section, so both indexes are in range
  // below.
  if (indexPath.row < 0 || indexPath.row >= numberOfItems(indexPath.section)) return std::nullopt;
  return frames_[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  loadIfNeeded();
  for (std::size_t s = 0; s < frames_.size(); ++s) {
    for (std::size_t i = 0; i < frames_[s].size(); ++i) {
      // Frames are searched in section order, then item order, so where frames overlap the
      // earliest item wins.
      if (frames_[s][i].contains(point)) return IndexPath{static_cast<int>(s), static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath indexPath) {
  layoutIfNeeded();
  const auto at = visibleCells_.find(indexPath);
  return at == visibleCells_.end() ? nullptr : at->second;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
  layoutIfNeeded();
  std::vector<IndexPath> shown;
  for (const auto& [at, cell] : visibleCells_) shown.push_back(at);
  return shown;
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell) {
  cell->removeFromSuperview();
  reusable_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::layoutSubviews() {
  loadIfNeeded();
  const Rect visible = bounds();
  std::vector<std::pair<IndexPath, Rect>> items;
  for (std::size_t s = 0; s < frames_.size(); ++s) {
    for (std::size_t i = 0; i < frames_[s].size(); ++i) {
      if (frames_[s][i].intersects(visible)) items.emplace_back(IndexPath{static_cast<int>(s), static_cast<int>(i)}, frames_[s][i]);
    }
  }
  // Items that left the view give up their cells first, so the items coming in can reuse them.
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> shown;
  for (const auto& [at, frame] : items) {
    // Items still in view keep the cells they already had.
    if (auto node = visibleCells_.extract(at)) shown.insert(std::move(node));
  }
  for (const auto& [at, cell] : visibleCells_) recycle(cell);
  visibleCells_ = std::move(shown);
  const auto source = dataSource();
  for (const auto& [at, frame] : items) {
    auto found = visibleCells_.find(at);
    if (found == visibleCells_.end()) {
      auto cell = source ? source->cellForItem(*this, at) : nullptr;
      if (!cell) {
        throw InconsistencyError("the data source gave no cell for item " + std::to_string(at.row) + " of section " +
                                 std::to_string(at.section));
      }
      // A selection made while the item was out of view shows once its cell is made.
      cell->setSelected(selected_ == at);
      addSubview(cell);
      found = visibleCells_.emplace(at, std::move(cell)).first;
    }
    // Kept cells get their frame set again too.
    found->second->setFrame(frame);
  }
}

void CollectionView::selectItem(IndexPath indexPath) {
  // At most one item is selected; the earlier one is cleared, its cell included.
  if (selected_) deselectItem(*selected_);
  selected_ = indexPath;
  if (const auto cell = cellForItemAtIndexPath(indexPath)) cell->setSelected(true);
}

void CollectionView::deselectItem(IndexPath indexPath) {
  // A path other than the selected one is ignored.
  if (selected_ != indexPath) return;
  selected_.reset();
  if (const auto cell = cellForItemAtIndexPath(indexPath)) cell->setSelected(false);
}

void CollectionView::contentTapped(Point point) {
  const auto at = indexPathForItemAtPoint(point);
  if (!at) return;
  selectItem(*at);
  if (const auto owner = delegate()) owner->didSelectItem(*this, *at);
}

}  // namespace plat::ui
