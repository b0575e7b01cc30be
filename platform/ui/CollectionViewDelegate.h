// CollectionViewDelegate: what a collection view tells its owner (an item was selected, and
// every scroll event) and the item sizes it may ask for in place of the layout's. All optional.
#pragma once

#include <optional>

#include "ui/Geometry.h"
#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"

namespace plat::ui {

class CollectionView;

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual void didSelectItem(CollectionView& /*collection*/, IndexPath /*indexPath*/) {}
  [[nodiscard]] virtual std::optional<Size> sizeForItem(CollectionView& /*collection*/, IndexPath /*indexPath*/) {
    return std::nullopt;
  }
};

}  // namespace plat::ui
