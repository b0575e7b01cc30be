/*
 * Computes the flow layout's frames. For each section it takes every item's size from the delegate
 * or from itemSize, packs the items greedily into lines that fit between the insets, and spreads
 * each line's spare room between its items. Lines stack with the line spacing. One cursor runs
 * along the scroll axis across all sections, so where it ends gives the content's length; the
 * other side of the content size is the view's.
 */
#include "ui/CollectionViewFlowLayout.h"

#include <algorithm>

namespace plat::ui {

CollectionViewFlowLayout::Placement CollectionViewFlowLayout::place(Size viewSize, const std::vector<int>& itemCounts,
                                                                    const SizeOf& sizeOf) const {
  // Worked along the lines ("along") and across them; a horizontal flow swaps the axes.
  const bool vertical = scrollDirection_ == ScrollDirection::vertical;
  const auto along = [vertical](Size s) { return vertical ? s.width : s.height; };
  const auto across = [vertical](Size s) { return vertical ? s.height : s.width; };
  const EdgeInsets& inset = sectionInset_;
  const double lead = vertical ? inset.left : inset.top;
  const double room = along(viewSize) - lead - (vertical ? inset.right : inset.bottom);
  Placement placement;
  double cursor = 0;
  for (std::size_t s = 0; s < itemCounts.size(); ++s) {
    // A negative count becomes an empty section, which still adds its insets.
    const auto count = static_cast<std::size_t>(std::max(0, itemCounts[s]));
    std::vector<Size> sizes(count, itemSize_);
    for (std::size_t i = 0; i < count; ++i) {
      if (sizeOf) sizes[i] = sizeOf({static_cast<int>(s), static_cast<int>(i)}).value_or(itemSize_);
    }
    auto& frames = placement.frames.emplace_back(count);
    cursor += vertical ? inset.top : inset.left;
    double previousSpacing = minimumInteritemSpacing_;
    for (std::size_t first = 0; first < count;) {
      std::size_t end = first + 1;
      double used = along(sizes[first]);
      // A line always takes its first item, even one wider than the room; later items join while
      // they fit at the minimum spacing. Example: room 300, 50-wide items, spacing 10: five use
      // 290, and a sixth would need 350.
      while (end < count && used + minimumInteritemSpacing_ + along(sizes[end]) <= room) {
        used += minimumInteritemSpacing_ + along(sizes[end]);
        ++end;
      }
      const std::size_t items = end - first;
      double sum = 0;
      double thickness = 0;
      for (std::size_t i = first; i < end; ++i) {
        sum += along(sizes[i]);
        thickness = std::max(thickness, across(sizes[i]));
      }
      const bool last = end == count;
      double spacing = minimumInteritemSpacing_;
      if (items > 1) {
        // Five 50-wide items in 300 get (300 - 250) / 4 = 12.5 apart. The last line takes the
        // smaller of the previous line's spread and its own, but no less than the minimum. A
        // section that fits on one line therefore gets the minimum spacing.
        const double spread = (room - sum) / static_cast<double>(items - 1);
        spacing = last ? std::max(minimumInteritemSpacing_, std::min(previousSpacing, spread)) : spread;
        if (!last) previousSpacing = spread;
      }
      double position = lead;
      for (std::size_t i = first; i < end; ++i) {
        // An item thinner than its line is centred across it.
        const double offset = cursor + (thickness - across(sizes[i])) / 2;
        frames[i] = vertical ? Rect{{position, offset}, sizes[i]} : Rect{{offset, position}, sizes[i]};
        position += along(sizes[i]) + spacing;
      }
      // Line spacing goes only between lines; the section's end inset closes it.
      cursor += thickness + (last ? 0 : minimumLineSpacing_);
      first = end;
    }
    cursor += vertical ? inset.bottom : inset.right;
  }
  placement.contentSize = vertical ? Size{viewSize.width, cursor} : Size{cursor, viewSize.height};
  return placement;
}

}  // namespace plat::ui
