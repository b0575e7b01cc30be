// CollectionView: a scroll view of items in sections, placed by a flow layout, with counts and
// cells from a weak data source and sizes and selection reports through a weak delegate. Only
// the items in view have cells, made from the factory registered for an identifier or reused
// from items that scrolled out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/CollectionViewCell.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/CollectionViewDelegate.h"
#include "ui/CollectionViewFlowLayout.h"
#include "ui/IndexPath.h"
#include "ui/ScrollView.h"

namespace plat::ui {

class CollectionView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;

  [[nodiscard]] static std::shared_ptr<CollectionView> make(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
  CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout, Token token);

  // Changes to the layout show at the next reloadData.
  [[nodiscard]] CollectionViewFlowLayout& layout() const noexcept { return *layout_; }
  [[nodiscard]] std::shared_ptr<CollectionViewDataSource> dataSource() const noexcept { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) noexcept {
    dataSource_ = std::move(dataSource);
  }
  [[nodiscard]] std::shared_ptr<CollectionViewDelegate> delegate() const noexcept { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) noexcept;

  // Cells for `identifier` come from `factory` when none is waiting for reuse.
  void registerCell(const std::string& identifier, CellFactory factory);
  // A cell for the item: a reused one made ready, or a new one. Throws InconsistencyError for an
  // identifier nothing was registered for, as the phone does.
  [[nodiscard]] std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                                        IndexPath indexPath);

  // Asks the data source and delegate everything again; drops the selection.
  void reloadData();
  [[nodiscard]] int numberOfSections();
  [[nodiscard]] int numberOfItems(int section);
  // In content coordinates; nothing for an item the collection lacks.
  [[nodiscard]] std::optional<Rect> frameForItem(IndexPath indexPath);
  [[nodiscard]] std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  // The cell shown for the item, laying out first when a scroll or reload is pending; null
  // when the item is not in view.
  [[nodiscard]] std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath);
  [[nodiscard]] std::vector<IndexPath> indexPathsForVisibleItems();

  // Selecting from code tells the delegate nothing; a tap does.
  void selectItem(IndexPath indexPath);
  void deselectItem(IndexPath indexPath);
  [[nodiscard]] std::optional<IndexPath> indexPathForSelectedItem() const noexcept { return selected_; }

  void layoutSubviews() override;

 protected:
  void contentTapped(Point point) override;

 private:
  void loadIfNeeded();
  void recycle(const std::shared_ptr<CollectionViewCell>& cell);

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  bool loaded_ = false;
  std::vector<std::vector<Rect>> frames_;
  std::map<std::string, CellFactory> factories_;
  std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> reusable_;
  std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visibleCells_;
  std::optional<IndexPath> selected_;
};

}  // namespace plat::ui
