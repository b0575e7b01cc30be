// Paging: answers that go out in several pages of at most a few records each, so that clients
// meet several-page answers; an empty answer is one empty page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace jqtest {

template <class Record>
std::vector<std::span<const Record>> splitPages(const std::vector<Record>& records, size_t perPage) {
  const size_t size = std::max<size_t>(perPage, 1);
  std::vector<std::span<const Record>> pages;
  const std::span<const Record> all(records);
  for (size_t first = 0; first < all.size(); first += size) {
    pages.push_back(all.subspan(first, std::min(size, all.size() - first)));
  }
  if (pages.empty()) pages.emplace_back();
  return pages;
}

}  // namespace jqtest
