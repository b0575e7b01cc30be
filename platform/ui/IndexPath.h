// IndexPath: where a row sits in a table (or an item in a collection, its row being the item):
// its section and its place within the section. Ordered section first.
#pragma once

#include <compare>

namespace plat::ui {

struct IndexPath {
  int section = 0;
  int row = 0;
  friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

}  // namespace plat::ui
