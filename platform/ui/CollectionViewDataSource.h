// CollectionViewDataSource: what a collection view asks its owner for: the counts, and the cell
// of each item it is about to show (dequeued from the collection).
#pragma once

#include <memory>

#include "ui/CollectionViewCell.h"
#include "ui/IndexPath.h"

namespace plat::ui {

class CollectionView;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  [[nodiscard]] virtual int numberOfSections(CollectionView& /*collection*/) { return 1; }
  [[nodiscard]] virtual int numberOfItems(CollectionView& collection, int section) = 0;
  [[nodiscard]] virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& collection,
                                                                        IndexPath indexPath) = 0;
};

}  // namespace plat::ui
