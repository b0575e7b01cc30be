// CollectionViewFlowLayout: places a collection's items in lines, left to right and top to
// bottom (or top to bottom in columns, scrolling sideways): each line as full as the width
// allows at the minimum spacing, the spare room spread between its items, each section framed
// by its insets. The last line of a section keeps the spacing of the line before it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "ui/EdgeInsets.h"
#include "ui/Geometry.h"
#include "ui/IndexPath.h"

namespace plat::ui {

enum class ScrollDirection { vertical, horizontal };

class CollectionViewFlowLayout {
 public:
  // Item frames by section, in content coordinates, and the size of the whole content.
  struct Placement {
    std::vector<std::vector<Rect>> frames;
    Size contentSize;
  };
  // An item's size when the collection's delegate gives one.
  using SizeOf = std::function<std::optional<Size>(IndexPath)>;

  [[nodiscard]] Size itemSize() const noexcept { return itemSize_; }
  void setItemSize(Size size) noexcept { itemSize_ = size; }
  [[nodiscard]] double minimumLineSpacing() const noexcept { return minimumLineSpacing_; }
  void setMinimumLineSpacing(double spacing) noexcept { minimumLineSpacing_ = spacing; }
  [[nodiscard]] double minimumInteritemSpacing() const noexcept { return minimumInteritemSpacing_; }
  void setMinimumInteritemSpacing(double spacing) noexcept { minimumInteritemSpacing_ = spacing; }
  [[nodiscard]] EdgeInsets sectionInset() const noexcept { return sectionInset_; }
  void setSectionInset(EdgeInsets inset) noexcept { sectionInset_ = inset; }
  [[nodiscard]] ScrollDirection scrollDirection() const noexcept { return scrollDirection_; }
  void setScrollDirection(ScrollDirection direction) noexcept { scrollDirection_ = direction; }

  [[nodiscard]] Placement place(Size viewSize, const std::vector<int>& itemCounts, const SizeOf& sizeOf) const;

 private:
  Size itemSize_{50, 50};
  double minimumLineSpacing_ = 10;
  double minimumInteritemSpacing_ = 10;
  EdgeInsets sectionInset_;
  ScrollDirection scrollDirection_ = ScrollDirection::vertical;
};

}  // namespace plat::ui
